#pragma once

#include <memory>

#include "framework/logging/ILoggerOutputConfigLoader.h"
#include "framework/logging/LoggerConfiguratorConfigNode.h"

namespace Halvora::FilteredLogger {

// Loads the "logger" node from the installed configuration source and re-applies it whenever
// the node is replaced or a configuration is installed later than the logger was created.
// Main thread only.
class LoggerConfiguratorOutputLoader final : public ILoggerOutputConfigLoader {
 public:
  LoggerConfiguratorOutputLoader();

  bool AutogenerateCategories() const override;
  ConfigPtr Load() override;

  // The node last loaded by any loader, or null.
  static std::shared_ptr<const LoggerConfiguratorConfigNode> LoggerOutputConfig();

 private:
  // Reads the node from the current source; null when there is none, or when it cannot be read
  // (then `unreadable` is set and the reason goes to the engine console).
  std::shared_ptr<const LoggerConfiguratorConfigNode> ReadNode(bool& unreadable) const;
  void SubscribeToNode();
  void Reload();

  std::shared_ptr<const LoggerConfiguratorConfigNode> configNode_;
  rv::Subscription nodeReplaced_;
  rv::Subscription sourceInstalled_;
};

}  // namespace Halvora::FilteredLogger
