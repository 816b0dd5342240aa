#include "framework/logging/BuildFilterSettings.h"

#include "framework/logging/OutputTypes.h"

namespace Halvora::FilteredLogger {

std::string BuildFilterSettings::OutputProviderType() const {
  std::string resolved = OutputTypes::Resolve(outputType);
  // Keep the configured text when it names nothing, so the logger's warning can name it.
  return resolved.empty() ? outputType : resolved;
}

}  // namespace Halvora::FilteredLogger
