#pragma once

#include <stdexcept>
#include <string>

namespace Halvora::CrossPromo {

// A required argument was empty: what() is the message, paramName() the argument.
class ArgumentMissingError : public std::invalid_argument {
 public:
  explicit ArgumentMissingError(std::string paramName)
      : std::invalid_argument("Value cannot be null or empty. Parameter name: " + paramName),
        paramName_(std::move(paramName)) {}
  const std::string& paramName() const { return paramName_; }

 private:
  std::string paramName_;
};

}  // namespace Halvora::CrossPromo
