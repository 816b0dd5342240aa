#pragma once

#include <stdexcept>
#include <string>

namespace Halvora::CrossPromo {

// Raised when an operation is called in a state that does not allow it (an empty queue, an item
// that is not enqueued).
class InvalidOperationError : public std::logic_error {
 public:
  explicit InvalidOperationError(const std::string& message);
};

}  // namespace Halvora::CrossPromo
