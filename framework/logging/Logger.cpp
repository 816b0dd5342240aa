/*
 * Keeps the list of output configurations and hands each message to the outputs whose filters
 * accept it. Changes are made to a working list under one mutex and then published as a snapshot;
 * writing and queries read the snapshot, so they need not wait while a configuration is processed.
 * Processing copies a configuration's filter and rules and finds it an output, shared with an
 * earlier entry where the class is the same. The built-in configuration leaves the list when an
 * added one disables it and returns once the last such one is removed.
 */
#include "framework/logging/Logger.h"

#include <algorithm>
#include <utility>

#include "framework/logging/DefaultOutputConfig.h"
#include "framework/logging/EngineLogOutput.h"
#include "framework/logging/LoggerOutputInitializer.h"
#include "framework/logging/OutputTypes.h"
#include "platform/engine/Console.h"

namespace Halvora::FilteredLogger {
namespace {

// A fixed site gives the logger's own warnings categories, so rules can filter them like other
// messages.
const CallSite& ProcessConfigSite() {
  static const CallSite site("Halvora.FilteredLogger", "Logger", "ProcessConfig");
  return site;
}

// Dots plus one: "Halvora.Assets.Cache" counts 3, and an empty path counts 1.
std::size_t SegmentCount(const std::string& category) {
  return static_cast<std::size_t>(std::count(category.begin(), category.end(), '.')) + 1;
}

}  // namespace

Logger::Logger(LoggerOptions options) {
  builtInConfig_ = std::make_shared<DefaultOutputConfig>(
      options.builtInOutputType.empty() ? std::string(EngineLogOutput::kFullName)
                                        : options.builtInOutputType);
  {
    std::lock_guard lock(changeMutex_);
    builtInConfiguration_ = ProcessConfig(builtInConfig_);
    configurations_.push_back(builtInConfiguration_);
    PublishLocked();
  }
  // The lock is released by now, because adding a configuration takes it again. Loaders given in
  // the options, even an empty list, replace the registered ones.
  std::vector<LoaderFactory> loaders =
      options.loaders ? std::move(*options.loaders) : LoggerOutputInitializer::RegisteredLoaders();
  initializer_ = std::make_unique<LoggerOutputInitializer>(*this, std::move(loaders));
  initializer_->LoadOutputsConfigs();
  constructing_.store(false, std::memory_order_release);
}

Logger::~Logger() = default;

void Logger::AddConfig(std::shared_ptr<const ILoggerOutputConfig> config) {
  if (!config) return;
  std::lock_guard lock(changeMutex_);
  AddLocked(std::move(config));
  PublishLocked();
}

void Logger::RemoveConfig(const ILoggerOutputConfig* config) {
  if (!config) return;
  std::lock_guard lock(changeMutex_);
  if (RemoveLocked(config)) PublishLocked();
}

// Both edits are published together, so a thread logging meanwhile sees the old list or the new
// one, not the gap between. Removal comes first because ProcessConfig refuses an object still in
// the list, which would block re-adding the same one.
void Logger::ReplaceConfig(const ILoggerOutputConfig* oldConfig,
                           std::shared_ptr<const ILoggerOutputConfig> newConfig) {
  std::lock_guard lock(changeMutex_);
  std::shared_ptr<const OutputConfiguration> replaced;
  for (const auto& entry : configurations_) {
    if (oldConfig && entry->config.get() == oldConfig) replaced = entry;
  }
  if (oldConfig) RemoveLocked(oldConfig);
  // The replaced configuration's output is offered for sharing, so a re-applied configuration
  // keeps writing through the same output object.
  if (newConfig) AddLocked(std::move(newConfig), std::move(replaced));
  PublishLocked();
}

void Logger::AddLocked(std::shared_ptr<const ILoggerOutputConfig> config,
                       std::shared_ptr<const OutputConfiguration> replaced) {
  std::shared_ptr<const OutputConfiguration> configuration =
      ProcessConfig(std::move(config), std::move(replaced));
  if (!configuration) return;
  // Only the list entry goes; `builtInConfiguration_` still holds the processed configuration,
  // ready for RemoveLocked to put back.
  if (configuration->disableBuiltInOutput) {
    std::erase(configurations_, builtInConfiguration_);
  }
  configurations_.push_back(std::move(configuration));
}

bool Logger::RemoveLocked(const ILoggerOutputConfig* config) {
  auto found = std::find_if(configurations_.begin(), configurations_.end(),
                            [&](const auto& entry) { return entry->config.get() == config; });
  if (found == configurations_.end()) return false;
  const bool disabledBuiltIn = (*found)->disableBuiltInOutput;
  configurations_.erase(found);
  // Checked after the erase, so the removed configuration no longer counts. If A and B both
  // disable the built-in output, removing A leaves it out and removing B then appends it at the
  // end of the list.
  const bool anyDisabling =
      std::any_of(configurations_.begin(), configurations_.end(),
                  [](const auto& entry) { return entry->disableBuiltInOutput; });
  const bool builtInPresent = std::find(configurations_.begin(), configurations_.end(),
                                        builtInConfiguration_) != configurations_.end();
  if (disabledBuiltIn && !anyDisabling && !builtInPresent) {
    configurations_.push_back(builtInConfiguration_);
  }
  return true;
}

// The caller holds `changeMutex_`; `snapshotMutex_` covers only the pointer swap. The default
// configuration is the first in the list that disables the built-in output, otherwise the built-in
// one, even if that has been removed from the list.
void Logger::PublishLocked() {
  auto snapshot = std::make_shared<Snapshot>();
  snapshot->configurations = configurations_;
  std::uint32_t accepted = 0;
  for (const auto& entry : configurations_) {
    accepted |= Bits(entry->typeFilter);
    if (!snapshot->defaultConfiguration && entry->disableBuiltInOutput) {
      snapshot->defaultConfiguration = entry;
    }
  }
  if (!snapshot->defaultConfiguration) snapshot->defaultConfiguration = builtInConfiguration_;
  {
    std::lock_guard lock(snapshotMutex_);
    snapshot_ = std::move(snapshot);
  }
  acceptedSeverities_.store(accepted, std::memory_order_relaxed);
}

std::shared_ptr<const OutputConfiguration> Logger::ProcessConfig(
    std::shared_ptr<const ILoggerOutputConfig> config,
    std::shared_ptr<const OutputConfiguration> replaced) {
  // Compares addresses, so two separate objects with equal contents are both accepted.
  for (const auto& entry : configurations_) {
    if (entry->config == config) {
      WarnSelf(MessageSource::Text("You are trying to load already loaded config."));
      return nullptr;
    }
  }
  auto configuration = std::make_shared<OutputConfiguration>();
  configuration->config = config;
  configuration->typeFilter = config->TypeFilter();
  configuration->disableBuiltInOutput = config->DisableBuiltInOutput();
  configuration->outputProviderType = config->OutputProviderType();

  // The built-in and replaced configurations are added by hand because either may already be out
  // of the list. Resolved names are compared, so different spellings of one class share an output
  // object.
  std::vector<std::shared_ptr<const OutputConfiguration>> candidates = configurations_;
  if (builtInConfiguration_) candidates.push_back(builtInConfiguration_);
  if (replaced) candidates.push_back(std::move(replaced));
  const std::string resolved = OutputTypes::Resolve(configuration->outputProviderType);
  for (const auto& entry : candidates) {
    if (!resolved.empty() && OutputTypes::Resolve(entry->outputProviderType) == resolved) {
      configuration->output = entry->output;
      break;
    }
  }
  if (!configuration->output) configuration->output = OutputTypes::Create(resolved);
  if (!configuration->output) {
    // Straight to the engine console: this configuration may be about to replace the only
    // working output, and messages logged during the logger's construction are dropped.
    rv::Console::Warning("Logger output type '" + configuration->outputProviderType +
                         "' is not a registered output class; the configuration '" +
                         config->ConfigTypeName() + "' writes nothing.");
  }

  if (const std::vector<CategoryConfig>* categories = config->Categories()) {
    configuration->sortedCategories = *categories;
    // Puts the most specific paths first. Stability matters for duplicates: the one listed first
    // stays in front and is the one kept below.
    std::stable_sort(configuration->sortedCategories.begin(), configuration->sortedCategories.end(),
                     [](const CategoryConfig& a, const CategoryConfig& b) {
                       return SegmentCount(a.category) > SegmentCount(b.category);
                     });
  }
  std::vector<std::string> duplicates;
  std::vector<CategoryConfig> unique;
  for (const CategoryConfig& rule : configuration->sortedCategories) {
    if (configuration->ruleIndex.contains(rule.category)) {
      if (std::find(duplicates.begin(), duplicates.end(), rule.category) == duplicates.end()) {
        duplicates.push_back(rule.category);
      }
      continue;
    }
    // The index is a position in `unique`, which becomes `sortedCategories`; reordering that list
    // later would make lookups return the wrong rule.
    configuration->ruleIndex.emplace(rule.category, unique.size());
    unique.push_back(rule);
  }
  configuration->sortedCategories = std::move(unique);
  if (!duplicates.empty()) {
    const std::string typeName = config->ConfigTypeName();
    auto build = [&] {
      std::string text = "Output config '" + typeName + "' contains duplicate categories:\n";
      for (const std::string& duplicate : duplicates) text += duplicate + "\n";
      text +=
          "First found category will be used and duplicates will be removed. Remove duplicates "
          "from config to get rid of this warning.";
      return text;
    };
    WarnSelf(MessageSource::Build(build));
  }
  return configuration;
}

// ProcessConfig calls this with `changeMutex_` held, which works because Write takes only
// `snapshotMutex_`. The warning is judged by the configurations published so far, not by the one
// being processed.
void Logger::WarnSelf(const MessageSource& message) {
  // Messages logged while the logger is still being constructed are dropped.
  if (constructing_.load(std::memory_order_acquire)) return;
  Write(&ProcessConfigSite(), Severity::Warning, DefaultPriority, nullptr, false, message);
}

bool Logger::Allows(const OutputConfiguration* configuration, Priority priority, Severity severity,
                    const CallSite* site) const {
  if (!configuration) return true;
  // The type filter comes first, so a rule can narrow what a configuration accepts but cannot let
  // through a severity the filter refuses.
  if (!Passes(configuration->typeFilter, severity)) return false;
  if (configuration->sortedCategories.empty()) return true;
  if (!AutogenerateCategories()) return true;
  if (!site || site->categoriesLongestFirst().empty()) return true;
  // Rules are ordered by segment count and a message has one category per segment count, so the
  // first rule in sorted order that names one of its categories is the one for its longest
  // matching category.
  for (const std::string& category : site->categoriesLongestFirst()) {
    auto found = configuration->ruleIndex.find(category);
    if (found == configuration->ruleIndex.end()) continue;
    const CategoryConfig& rule = configuration->sortedCategories[found->second];
    // The first match decides alone. With minimum 5 for "Halvora.Assets" and 0 for
    // "Halvora.Assets.Cache", a priority 1 message from "Halvora.Assets.Cache.Load" meets the
    // minimum, as the shorter rule is not consulted.
    return Passes(rule.logTypeFilter, severity) && priority >= rule.minimumPriority;
  }
  return true;
}

// Answers for the default configuration only; another one may still write a message refused here.
bool Logger::CanDisplayLog(Priority priority, Severity severity, const CallSite* site) const {
  const auto snapshot = CurrentSnapshot();
  return Allows(snapshot->defaultConfiguration.get(), priority, severity, site);
}

bool Logger::CanDisplayLog(const ILoggerOutputConfig* config, Priority priority, Severity severity,
                           const CallSite* site) const {
  const auto snapshot = CurrentSnapshot();
  for (const auto& entry : snapshot->configurations) {
    if (entry->config.get() == config) return Allows(entry.get(), priority, severity, site);
  }
  // A configuration that is not in the list, null included, counts as accepting everything.
  return true;
}

void Logger::Write(const CallSite* site, Severity severity, Priority priority,
                   const rv::GameObject* context, bool withContext,
                   const MessageSource& message) noexcept {
  if (!MightAccept(severity)) return;
  // Holding the snapshot keeps its configurations and outputs alive through the loop, even if
  // another thread removes them meanwhile.
  const auto snapshot = CurrentSnapshot();
  // The text is built in a per-thread buffer that keeps its capacity; a message logged from
  // inside a builder (the buffer is then in use) gets a buffer of its own.
  thread_local std::string threadScratch;
  thread_local bool scratchInUse = false;
  std::string localScratch;
  const bool useThreadScratch = !scratchInUse;
  std::string& scratch = useThreadScratch ? threadScratch : localScratch;
  // Only the call that claimed the thread's buffer releases it. A nested call has `active` false
  // and leaves the flag set, since the outer call's text may still be in use.
  struct ScratchGuard {
    bool active;
    ~ScratchGuard() {
      if (active) scratchInUse = false;
    }
  } guard{useThreadScratch};
  if (useThreadScratch) scratchInUse = true;
  for (const auto& entry : snapshot->configurations) {
    if (!entry->output || !Allows(entry.get(), priority, severity, site)) continue;
    // The try block sits inside the loop so that one failing output does not keep the message from
    // the rest.
    try {
      const std::string_view text = message.Produce(scratch);
      if (withContext) {
        entry->output->Log(text, priority, severity, context);
      } else {
        entry->output->Log(text, priority, severity);
      }
    } catch (...) {
      // A failing builder or output never reaches the code that logged.
    }
  }
}

std::shared_ptr<const Logger::Snapshot> Logger::CurrentSnapshot() const {
  std::lock_guard lock(snapshotMutex_);
  return snapshot_;
}

std::vector<std::shared_ptr<const OutputConfiguration>> Logger::Configurations() const {
  return CurrentSnapshot()->configurations;
}

}  // namespace Halvora::FilteredLogger
