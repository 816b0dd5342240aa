#include "framework/core/ImplementationRegistry.h"

#include "framework/logging/Log.h"

namespace Halvora::detail {

void WarnUnknownImplementation(std::string_view interfaceName, std::string_view typeName) {
  HLOG_WARNING_FORMAT(
      "Unknown {0} type '{1}': nothing was created. Register the type or correct "
      "the name in the configuration.",
      interfaceName, typeName);
}

}  // namespace Halvora::detail
