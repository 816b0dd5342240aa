#pragma once

#include <string_view>

#include "framework/logging/Severity.h"

namespace rv {
class GameObject;
}

namespace Halvora::FilteredLogger {

// Where accepted messages go. Called from any thread that logs, possibly at the same time, so an
// implementation must be thread-safe. It must not log through the facade (that would re-enter).
class ILoggerOutput {
 public:
  virtual ~ILoggerOutput() = default;
  // `context` is the scene object the message relates to, or null.
  virtual void Log(std::string_view message, Priority priority, Severity severity,
                   const rv::GameObject* context) = 0;
  virtual void Log(std::string_view message, Priority priority, Severity severity) = 0;
};

}  // namespace Halvora::FilteredLogger
