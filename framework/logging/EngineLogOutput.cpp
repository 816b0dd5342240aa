/*
 * Turns a message's severity into one engine console call, passing text and context on unchanged.
 * The priority serves only for filtering and is not written. The overload without a context
 * forwards a null one.
 */
#include "framework/logging/EngineLogOutput.h"

#include "platform/engine/Console.h"

namespace Halvora::FilteredLogger {

void EngineLogOutput::Log(std::string_view message, Priority priority, Severity severity,
                          const rv::GameObject* context) {
  (void)priority;
  switch (severity) {
    case Severity::Error:
      rv::Console::Error(message, context);
      break;
    case Severity::Warning:
      rv::Console::Warning(message, context);
      break;
    case Severity::Info:
      rv::Console::Info(message, context);
      break;
    default:
      break;
  }
}

void EngineLogOutput::Log(std::string_view message, Priority priority, Severity severity) {
  Log(message, priority, severity, nullptr);
}

}  // namespace Halvora::FilteredLogger
