#pragma once

#include <memory>

#include "framework/logging/ILoggerOutputConfig.h"
#include "platform/engine/Event.h"

namespace Halvora::FilteredLogger {

// Supplies an output configuration to the logger at start-up and tells it when the configuration
// changes. Main thread only.
class ILoggerOutputConfigLoader {
 public:
  using ConfigPtr = std::shared_ptr<const ILoggerOutputConfig>;

  virtual ~ILoggerOutputConfigLoader() = default;
  // Raised with (newConfig, oldConfig); either may be null.
  rv::Event<ConfigPtr, ConfigPtr> LoggerOutputConfigChangedFrom;
  virtual bool AutogenerateCategories() const = 0;
  // The configuration to add, or null.
  virtual ConfigPtr Load() = 0;
};

}  // namespace Halvora::FilteredLogger
