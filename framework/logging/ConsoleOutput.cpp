/*
 * Filters by severity, then writes the text, its newline and the flush under one mutex, so a line
 * is complete before another thread's begins.
 */
#include "framework/logging/ConsoleOutput.h"

namespace Halvora::FilteredLogger {

void ConsoleOutput::Log(std::string_view message, Priority priority, Severity severity,
                        const rv::GameObject* context) {
  (void)context;
  Log(message, priority, severity);
}

void ConsoleOutput::Log(std::string_view message, Priority priority, Severity severity) {
  (void)priority;
  if (severity != Severity::Info && severity != Severity::Warning && severity != Severity::Error) {
    return;
  }
  std::FILE* stream = stream_ ? stream_ : stdout;
  std::lock_guard lock(writeMutex_);
  // The explicit length matters because a string_view need not end in a null character.
  std::fwrite(message.data(), 1, message.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace Halvora::FilteredLogger
