#pragma once

#include <cstdio>
#include <mutex>

#include "framework/logging/ILoggerOutput.h"

namespace Halvora::FilteredLogger {

// Writes Info, Warning and Error messages as one line each to a stream (standard output by
// default); other severity values write nothing. The context is ignored. Lines from concurrent
// callers never interleave.
class ConsoleOutput final : public ILoggerOutput {
 public:
  static constexpr const char* kFullName = "Halvora.FilteredLogger.ConsoleOutput";
  static constexpr const char* kFormerName = "FilteredLogger.ConsoleOutput";

  ConsoleOutput() = default;
  // For tests: write to `stream` instead of standard output. The stream outlives the output.
  explicit ConsoleOutput(std::FILE* stream) : stream_(stream) {}

  void Log(std::string_view message, Priority priority, Severity severity,
           const rv::GameObject* context) override;
  void Log(std::string_view message, Priority priority, Severity severity) override;

 private:
  std::FILE* stream_ = nullptr;  // null: standard output
  std::mutex writeMutex_;
};

}  // namespace Halvora::FilteredLogger
