/*
 * Keeps JSON nodes in a map by key and reports replacements through a single event that carries
 * the key.
 */
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "framework/logging/IConfigNodeSource.h"

namespace Halvora::FilteredLogger::test {

// A configuration held in memory; Replace notifies like an update from outside.
class FakeConfigNodeSource final : public IConfigNodeSource {
 public:
  std::optional<nlohmann::json> FindNode(std::string_view key) const override {
    auto found = nodes_.find(std::string(key));
    if (found == nodes_.end()) return std::nullopt;
    return found->second;
  }
  rv::Subscription SubscribeNodeReplaced(std::string_view key,
                                         std::function<void()> handler) override {
    // The handlers share one event, so each filters by its own key, held as a copy that doesn't
    // depend on the caller's view.
    return replaced_.Subscribe([name = std::string(key), handler](const std::string& changed) {
      if (changed == name) handler();
    });
  }
  // Stores silently: subscribers hear nothing until Replace.
  void Set(const std::string& key, nlohmann::json node) { nodes_[key] = std::move(node); }
  void Replace(const std::string& key, nlohmann::json node) {
    // Stored before the event is raised, so a handler calling FindNode reads the new node.
    nodes_[key] = std::move(node);
    replaced_.Raise(key);
  }

 private:
  std::map<std::string, nlohmann::json> nodes_;
  rv::Event<const std::string&> replaced_;
};

}  // namespace Halvora::FilteredLogger::test
