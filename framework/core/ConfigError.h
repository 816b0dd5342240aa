#pragma once

#include <stdexcept>
#include <string>

namespace Halvora {

// A configuration that cannot be used: a missing node, a field of the wrong type. The message
// names the node and the field.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Halvora
