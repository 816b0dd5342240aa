#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/ConfigError.h"
#include "framework/core/ConfigNode.h"
#include "framework/logging/IConfigNodeSource.h"
#include "platform/engine/Event.h"

namespace Halvora {

// The application configuration: one JSON object with one member per node key, plus
// "diagnostics" (the error policy's "throwExceptions"). The installed configuration is the one
// the framework reads (nodes, error policy, the logger's "logger" node). Main thread only.
class Configuration final : public FilteredLogger::IConfigNodeSource {
 public:
  static constexpr const char* kDiagnosticsKey = "diagnostics";
  static constexpr const char* kDefaultFileName = "application.json";

  // Throws ConfigError when the document is not a JSON object.
  explicit Configuration(nlohmann::json document);
  // Throws ConfigError when the file cannot be read or is not a JSON object.
  static std::shared_ptr<Configuration> LoadFile(const std::filesystem::path& file);

  // Makes `configuration` the application configuration (null removes it): applies its
  // diagnostics settings and hands it to the logger.
  static void Install(std::shared_ptr<Configuration> configuration);
  static std::shared_ptr<Configuration> Current();

  bool HasKey(std::string_view key) const;
  std::optional<nlohmann::json> FindNode(std::string_view key) const override;

  // The node under `key` as a record of type N; throws ConfigError when the key is missing or a
  // field has the wrong type.
  template <class N>
  std::shared_ptr<N> GetNode(std::string_view key = N::kConfigNodeKey) const {
    const auto json = FindNode(key);
    if (!json) throw ConfigError("The configuration has no node '" + std::string(key) + "'.");
    auto node = std::make_shared<N>();
    node->FromJson(*json);
    return node;
  }

  // Replaces a node from outside (a newer configuration arrived) and notifies its listeners.
  // Throws ConfigError, changing nothing, when `node` is not a JSON object.
  void ReplaceNode(std::string_view key, nlohmann::json node);
  rv::Subscription SubscribeNodeReplaced(std::string_view key,
                                         std::function<void()> handler) override;

 private:
  void ApplyDiagnostics() const;

  nlohmann::json document_;
  rv::Event<const std::string&> nodeReplaced_;
};

}  // namespace Halvora
