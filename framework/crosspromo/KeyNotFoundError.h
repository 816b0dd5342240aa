#pragma once

#include <stdexcept>
#include <string>

namespace Halvora::CrossPromo {

// A required key was missing from a map: what() is the message, key() the key.
class KeyNotFoundError : public std::out_of_range {
 public:
  KeyNotFoundError(std::string key, const std::string& where)
      : std::out_of_range("The given key '" + key + "' was not present in " + where + "."),
        key_(std::move(key)) {}
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

}  // namespace Halvora::CrossPromo
