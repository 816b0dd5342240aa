#pragma once

#include <string>
#include <vector>

#include "framework/logging/CategoryConfig.h"

namespace Halvora::FilteredLogger {

// An output configuration: which output class to create, its severity filter and its category
// rules. The logger reads it once, when the configuration is added, and keeps its own copy; a
// configuration object must not change while it is added (replace it instead).
class ILoggerOutputConfig {
 public:
  virtual ~ILoggerOutputConfig() = default;
  // The category rules, or null when the configuration has none.
  virtual const std::vector<CategoryConfig>* Categories() const = 0;
  virtual Severity TypeFilter() const = 0;
  // Full name of the output class, resolved through OutputTypes.
  virtual std::string OutputProviderType() const = 0;
  virtual bool DisableBuiltInOutput() const = 0;
  // Full name of the configuration's own class, for warnings.
  virtual std::string ConfigTypeName() const = 0;
};

}  // namespace Halvora::FilteredLogger
