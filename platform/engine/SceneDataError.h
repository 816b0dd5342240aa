#pragma once

#include <stdexcept>
#include <string>

namespace rv {

// Thrown while compiling scene data; the loader adds the file, the object path and the field, and
// turns it into one error line. Never escapes the loader's public functions.
class SceneDataError : public std::runtime_error {
 public:
  explicit SceneDataError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace rv
