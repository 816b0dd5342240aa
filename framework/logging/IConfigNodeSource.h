#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/engine/Event.h"

namespace Halvora::FilteredLogger {

// What the logger's configuration loader needs of the application configuration: a node's JSON
// by key and a notice when a node is replaced. The framework's configuration implements it and
// installs itself in ConfigNodeSource; the logging library itself does not depend on it.
class IConfigNodeSource {
 public:
  virtual ~IConfigNodeSource() = default;
  // The node's JSON, or nothing when the configuration has no such key.
  virtual std::optional<nlohmann::json> FindNode(std::string_view key) const = 0;
  // `handler` runs (on the main thread) after the node with that key was replaced.
  virtual rv::Subscription SubscribeNodeReplaced(std::string_view key,
                                                 std::function<void()> handler) = 0;
};

// The installed source, class-wide. Main thread only.
class ConfigNodeSource {
 public:
  static std::shared_ptr<IConfigNodeSource> Current();
  // Installs (or with null, removes) the source and raises Installed.
  static void Install(std::shared_ptr<IConfigNodeSource> source);
  static rv::Event<>& Installed();
};

}  // namespace Halvora::FilteredLogger
