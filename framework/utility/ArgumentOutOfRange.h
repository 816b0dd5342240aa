#pragma once

#include <stdexcept>
#include <string>

namespace Halvora::Utility {

// A bad argument value: what() is the message, paramName() the argument.
class ArgumentOutOfRange : public std::out_of_range {
 public:
  ArgumentOutOfRange(std::string paramName, const std::string& message)
      : std::out_of_range(message), paramName_(std::move(paramName)) {}
  const std::string& paramName() const { return paramName_; }

 private:
  std::string paramName_;
};

}  // namespace Halvora::Utility
