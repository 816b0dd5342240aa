#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/logging/CallSite.h"
#include "framework/logging/ILoggerOutput.h"
#include "framework/logging/ILoggerOutputConfig.h"
#include "framework/logging/MessageSource.h"

namespace Halvora::FilteredLogger {

class ILoggerOutputConfigLoader;
class LoggerOutputInitializer;

using LoaderFactory = std::function<std::unique_ptr<ILoggerOutputConfigLoader>()>;

struct LoggerOptions {
  // The configuration loaders to run at construction; the registered ones when absent.
  std::optional<std::vector<LoaderFactory>> loaders;
  // Output class of the built-in configuration.
  std::string builtInOutputType;  // empty: the engine-console output
};

// One added configuration with its output and its rules, immutable once built.
struct OutputConfiguration {
  std::shared_ptr<const ILoggerOutputConfig> config;
  std::shared_ptr<ILoggerOutput> output;         // null when the output class could not be created
  std::vector<CategoryConfig> sortedCategories;  // most segments first, duplicates removed
  Severity typeFilter = kAllowEverything;
  bool disableBuiltInOutput = false;
  std::string outputProviderType;
  // Category -> index of its rule in sortedCategories.
  std::unordered_map<std::string, std::size_t> ruleIndex;
};

// The filtering logger behind the Log facade.
//
// Threads: any thread may log and query filters at any time; configuration changes (AddConfig,
// RemoveConfig, ReplaceConfig) may run on one thread while others log. Each change builds a new
// immutable snapshot of the configuration list and publishes it; a message is filtered and
// written against the snapshot it started with (held only for the call, outside any lock).
// Changes are serialised by their own mutex. A message refused by every severity filter is
// decided from one atomic mask without touching the snapshot.
class Logger {
 public:
  static constexpr Priority DefaultPriority = 0;

  explicit Logger(LoggerOptions options = {});
  ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  void AddConfig(std::shared_ptr<const ILoggerOutputConfig> config);
  void RemoveConfig(const ILoggerOutputConfig* config);
  // RemoveConfig(oldConfig) then AddConfig(newConfig), published as one change so that no message
  // sees the state in between.
  void ReplaceConfig(const ILoggerOutputConfig* oldConfig,
                     std::shared_ptr<const ILoggerOutputConfig> newConfig);

  bool AutogenerateCategories() const {
    return autogenerateCategories_.load(std::memory_order_relaxed);
  }
  void SetAutogenerateCategories(bool value) {
    autogenerateCategories_.store(value, std::memory_order_relaxed);
  }

  // Would a message pass the default configuration (the first one that disables the built-in
  // output, else the built-in one)? `site` may be null (no categories).
  bool CanDisplayLog(Priority priority, Severity severity, const CallSite* site = nullptr) const;
  // Would it pass the configuration added with `config`? Allowed when there is none.
  bool CanDisplayLog(const ILoggerOutputConfig* config, Priority priority, Severity severity,
                     const CallSite* site = nullptr) const;

  // A quick test that some configuration's severity filter lets `severity` through; false means
  // every output refuses the message. Costs one relaxed atomic load.
  bool MightAccept(Severity severity) const noexcept {
    return Passes(static_cast<Severity>(acceptedSeverities_.load(std::memory_order_relaxed)),
                  severity);
  }

  // Writes the message to every output whose configuration allows it. `withContext` selects the
  // output form that takes a context (which may still be null). Never throws.
  void Write(const CallSite* site, Severity severity, Priority priority,
             const rv::GameObject* context, bool withContext,
             const MessageSource& message) noexcept;

  // The configurations in list order (a snapshot, for inspection).
  std::vector<std::shared_ptr<const OutputConfiguration>> Configurations() const;
  const std::shared_ptr<const ILoggerOutputConfig>& BuiltInConfig() const { return builtInConfig_; }

 private:
  struct Snapshot {
    std::vector<std::shared_ptr<const OutputConfiguration>> configurations;
    std::shared_ptr<const OutputConfiguration> defaultConfiguration;
  };

  // `replaced` is the configuration being replaced, whose output may be shared too.
  std::shared_ptr<const OutputConfiguration> ProcessConfig(
      std::shared_ptr<const ILoggerOutputConfig> config,
      std::shared_ptr<const OutputConfiguration> replaced = nullptr);
  void AddLocked(std::shared_ptr<const ILoggerOutputConfig> config,
                 std::shared_ptr<const OutputConfiguration> replaced = nullptr);
  bool RemoveLocked(const ILoggerOutputConfig* config);
  void PublishLocked();
  bool Allows(const OutputConfiguration* configuration, Priority priority, Severity severity,
              const CallSite* site) const;
  void WarnSelf(const MessageSource& message);

  std::shared_ptr<const Snapshot> CurrentSnapshot() const;

  mutable std::mutex snapshotMutex_;  // guards only the copy of snapshot_
  std::shared_ptr<const Snapshot> snapshot_;
  std::atomic<std::uint32_t> acceptedSeverities_{0};
  std::atomic<bool> autogenerateCategories_{true};
  std::atomic<bool> constructing_{true};

  std::mutex changeMutex_;  // serialises configuration changes
  std::vector<std::shared_ptr<const OutputConfiguration>> configurations_;  // under changeMutex_
  std::shared_ptr<const ILoggerOutputConfig> builtInConfig_;
  std::shared_ptr<const OutputConfiguration> builtInConfiguration_;
  std::unique_ptr<LoggerOutputInitializer> initializer_;
};

}  // namespace Halvora::FilteredLogger
