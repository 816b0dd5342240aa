/*
 * Holds the application configuration as one JSON document and keeps the error policy and the
 * logger in step with it. LoadFile parses a document, and Install puts the result in a shared
 * slot, applies its diagnostics and passes it to the logger. ReplaceNode later swaps one node and
 * raises a single event with its key, which each subscription filters for its own key.
 */
#include "framework/core/Configuration.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "framework/core/ErrorPolicy.h"

namespace Halvora {
namespace {

std::shared_ptr<Configuration>& Slot() {
  static std::shared_ptr<Configuration> current;
  return current;
}

}  // namespace

Configuration::Configuration(nlohmann::json document) : document_(std::move(document)) {
  if (!document_.is_object()) {
    throw ConfigError("The application configuration must be a JSON object.");
  }
}

std::shared_ptr<Configuration> Configuration::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ConfigError("The application configuration " + file.string() + " cannot be read.");
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a parse failure comes back as a discarded value, checked below.
  nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  if (document.is_discarded()) {
    throw ConfigError("The application configuration " + file.string() + " is not valid JSON.");
  }
  return std::make_shared<Configuration>(std::move(document));
}

void Configuration::Install(std::shared_ptr<Configuration> configuration) {
  Slot() = configuration;
  if (configuration) {
    configuration->ApplyDiagnostics();
  } else {
    ErrorPolicy::SetThrowExceptions(ErrorPolicy::kDefaultSetting);
  }
  // Moves the pointer away, so this must stay after the uses above.
  FilteredLogger::ConfigNodeSource::Install(std::move(configuration));
}

std::shared_ptr<Configuration> Configuration::Current() { return Slot(); }

bool Configuration::HasKey(std::string_view key) const { return document_.contains(key); }

std::optional<nlohmann::json> Configuration::FindNode(std::string_view key) const {
  auto found = document_.find(key);
  if (found == document_.end()) return std::nullopt;
  // A copy, so a later ReplaceNode leaves it untouched.
  return *found;
}

void Configuration::ReplaceNode(std::string_view key, nlohmann::json node) {
  if (!node.is_object()) {
    throw ConfigError("Configuration node '" + std::string(key) + "' must be a JSON object.");
  }
  const std::string name(key);
  document_[name] = std::move(node);
  // Runs before the event, so listeners already see the new policy; a configuration that is not
  // installed leaves the policy alone.
  if (name == kDiagnosticsKey && Slot().get() == this) ApplyDiagnostics();
  nodeReplaced_.Raise(name);
}

rv::Subscription Configuration::SubscribeNodeReplaced(std::string_view key,
                                                      std::function<void()> handler) {
  return nodeReplaced_.Subscribe(
      [name = std::string(key), handler = std::move(handler)](const std::string& replaced) {
        if (replaced == name) handler();
      });
}

void Configuration::ApplyDiagnostics() const {
  // Starting from the default means a missing or wrongly typed setting clears the previous one:
  // true gives "true", but 1 gives the default.
  std::string setting = ErrorPolicy::kDefaultSetting;
  auto diagnostics = document_.find(kDiagnosticsKey);
  if (diagnostics != document_.end() && diagnostics->is_object()) {
    auto value = diagnostics->find(ErrorPolicy::kSettingName);
    if (value != diagnostics->end() && value->is_string()) setting = value->get<std::string>();
    if (value != diagnostics->end() && value->is_boolean())
      setting = value->get<bool>() ? "true" : "false";
  }
  ErrorPolicy::SetThrowExceptions(setting);
}

}  // namespace Halvora
