/*
 * Test doubles that let a test see what a Logger writes. RecordingOutputType registers a factory
 * under a name; a configuration or the logger options carry that name, the logger creates its
 * output through it, and the type keeps a pointer to each instance so the test can read the lines
 * back. TestOutputConfig is a configuration whose answers are plain fields to be set before it is
 * added. A RecordingOutputType has to outlive the loggers that use its name.
 */
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/logging/ILoggerOutput.h"
#include "framework/logging/ILoggerOutputConfig.h"
#include "framework/logging/Logger.h"
#include "framework/logging/OutputTypes.h"

namespace Halvora::FilteredLogger::test {

struct RecordedLine {
  std::string text;
  Severity severity;
  Priority priority;
};

// Records every line it is given; thread-safe.
class RecordingOutput final : public ILoggerOutput {
 public:
  // Drops the game object and forwards without taking the lock: the other overload locks the mutex
  // itself, and std::mutex must not be locked twice by one thread.
  void Log(std::string_view message, Priority priority, Severity severity,
           const rv::GameObject*) override {
    Log(message, priority, severity);
  }
  void Log(std::string_view message, Priority priority, Severity severity) override {
    std::lock_guard lock(mutex_);
    // The fields are filled by position, and RecordedLine puts severity before priority, the
    // reverse of the parameters. The text is copied because a string_view does not own its
    // characters.
    lines_.push_back({std::string(message), severity, priority});
  }
  // Returns a copy made under the lock, so a test can walk through it while other threads go on
  // logging.
  std::vector<RecordedLine> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedLine> lines_;
};

// Registers a recording output class under a test name for the test's lifetime and keeps every
// instance it creates.
class RecordingOutputType {
 public:
  // The registered factory captures this, so the object must stay at its address until the
  // destructor unregisters the name. Two live objects should not share a name.
  explicit RecordingOutputType(std::string name = "Tests.RecordingOutput")
      : name_(std::move(name)) {
    (void)OutputTypes::Register(name_, {}, [this] {
      auto output = std::make_shared<RecordingOutput>();
      std::lock_guard lock(mutex_);
      created_.push_back(output);
      return output;
    });
  }
  ~RecordingOutputType() { OutputTypes::Unregister(name_); }

  const std::string& name() const { return name_; }
  std::size_t createdCount() const {
    std::lock_guard lock(mutex_);
    return created_.size();
  }
  // Gives null when no instance with that index has been created yet, so a caller that
  // dereferences it directly relies on the logger having made the output.
  std::shared_ptr<RecordingOutput> output(std::size_t index = 0) const {
    std::lock_guard lock(mutex_);
    return index < created_.size() ? created_[index] : nullptr;
  }

 private:
  std::string name_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<RecordingOutput>> created_;
};

class TestOutputConfig final : public ILoggerOutputConfig {
 public:
  // Unset and empty differ: unset makes Categories return null, while an empty vector gives a
  // pointer to a list without rules.
  std::optional<std::vector<CategoryConfig>> categories;
  Severity typeFilter = kAllowEverything;
  std::string outputType;
  bool disableBuiltIn = true;

  // The pointer leads into this object, so it holds only while the configuration lives and
  // categories is not replaced.
  const std::vector<CategoryConfig>* Categories() const override {
    return categories ? &*categories : nullptr;
  }
  Severity TypeFilter() const override { return typeFilter; }
  std::string OutputProviderType() const override { return outputType; }
  bool DisableBuiltInOutput() const override { return disableBuiltIn; }
  std::string ConfigTypeName() const override { return "Tests.TestOutputConfig"; }
};

// The recording output of the logger's first configuration, or null.
inline std::shared_ptr<RecordingOutput> FirstRecording(const Logger& logger) {
  const auto configurations = logger.Configurations();
  if (configurations.empty()) return nullptr;
  // The cast also gives null when the configuration has no output or one of another class.
  return std::dynamic_pointer_cast<RecordingOutput>(configurations.front()->output);
}

// A logger without loaders whose built-in output is a recording one.
inline LoggerOptions RecordingLoggerOptions(const RecordingOutputType& builtIn) {
  LoggerOptions options;
  options.loaders = std::vector<LoaderFactory>{};
  // Only the name is passed on, so builtIn must still be registered when the logger creates its
  // output.
  options.builtInOutputType = builtIn.name();
  return options;
}

}  // namespace Halvora::FilteredLogger::test
