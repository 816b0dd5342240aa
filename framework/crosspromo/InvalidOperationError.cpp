#include "framework/crosspromo/InvalidOperationError.h"

namespace Halvora::CrossPromo {

InvalidOperationError::InvalidOperationError(const std::string& message)
    : std::logic_error(message) {}

}  // namespace Halvora::CrossPromo
