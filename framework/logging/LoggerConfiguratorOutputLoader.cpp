/*
 * Keeps a loaded configuration node in step with the installed source. Both subscriptions lead to
 * Reload, which runs Load and raises the change event with the new and old nodes if the pointer
 * differs. Load reads, records the result in a slot shared by all loaders, then subscribes to the
 * source that is current.
 */
#include "framework/logging/LoggerConfiguratorOutputLoader.h"

#include <exception>
#include <string>

#include "framework/logging/IConfigNodeSource.h"
#include "platform/engine/Console.h"

namespace Halvora::FilteredLogger {
namespace {

std::shared_ptr<const LoggerConfiguratorConfigNode>& LastLoaded() {
  static std::shared_ptr<const LoggerConfiguratorConfigNode> node;
  return node;
}

}  // namespace

LoggerConfiguratorOutputLoader::LoggerConfiguratorOutputLoader()
    : sourceInstalled_(ConfigNodeSource::Installed().Subscribe([this] { Reload(); })) {}

bool LoggerConfiguratorOutputLoader::AutogenerateCategories() const {
  return configNode_ ? configNode_->CurrentSettings().autogenerateCategories : false;
}

ILoggerOutputConfigLoader::ConfigPtr LoggerConfiguratorOutputLoader::Load() {
  // The old subscription may belong to a former source, so it is dropped here and made anew after
  // reading.
  nodeReplaced_.Reset();
  bool unreadable = false;
  auto node = ReadNode(unreadable);
  // A node that cannot be read leaves the configuration that was in use in place.
  if (!unreadable) configNode_ = std::move(node);
  LastLoaded() = configNode_;
  SubscribeToNode();
  return configNode_;
}

std::shared_ptr<const LoggerConfiguratorConfigNode> LoggerConfiguratorOutputLoader::ReadNode(
    bool& unreadable) const {
  const auto source = ConfigNodeSource::Current();
  // No source or no node is not an error: null replaces the node in use, unlike the unreadable
  // case.
  if (!source) return nullptr;
  const auto json = source->FindNode(LoggerConfiguratorConfigNode::kConfigNodeKey);
  if (!json) return nullptr;
  try {
    auto node = std::make_shared<LoggerConfiguratorConfigNode>();
    node->FromJson(*json);
    return node;
  } catch (const std::exception& error) {
    rv::Console::Error(std::string("The logger configuration was not applied. ") + error.what());
    unreadable = true;
    return nullptr;
  }
}

void LoggerConfiguratorOutputLoader::SubscribeToNode() {
  const auto source = ConfigNodeSource::Current();
  if (!source) return;
  nodeReplaced_ = source->SubscribeNodeReplaced(LoggerConfiguratorConfigNode::kConfigNodeKey,
                                                [this] { Reload(); });
}

void LoggerConfiguratorOutputLoader::Reload() {
  const auto oldNode = configNode_;
  auto newNode = Load();
  // An unreadable node leaves the same pointer, as does null followed by null, so no change is
  // announced.
  if (oldNode == newNode) return;
  LoggerOutputConfigChangedFrom.Raise(std::move(newNode), oldNode);
}

std::shared_ptr<const LoggerConfiguratorConfigNode>
LoggerConfiguratorOutputLoader::LoggerOutputConfig() {
  return LastLoaded();
}

}  // namespace Halvora::FilteredLogger
