#pragma once

#include "framework/logging/ILoggerOutput.h"

namespace Halvora::FilteredLogger {

// Writes Info, Warning and Error messages to the matching channel of the engine console, linked
// to the context object when there is one. Other severity values write nothing. Stateless.
class EngineLogOutput final : public ILoggerOutput {
 public:
  static constexpr const char* kFullName = "Halvora.FilteredLogger.EngineLogOutput";
  // The name the class had before it moved under the framework's root namespace.
  static constexpr const char* kFormerName = "FilteredLogger.EngineLogOutput";

  void Log(std::string_view message, Priority priority, Severity severity,
           const rv::GameObject* context) override;
  void Log(std::string_view message, Priority priority, Severity severity) override;
};

}  // namespace Halvora::FilteredLogger
