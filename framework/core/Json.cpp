/*
 * Parses and prints JSON through nlohmann-json, and converts flat objects of texts to and from a
 * map.
 */
#include "framework/core/Json.h"

namespace Halvora {

std::optional<nlohmann::json> Json::TryParse(std::string_view text) {
  // With exceptions off, malformed text gives a discarded value instead of throwing.
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string Json::Dump(const nlohmann::json& value) {
  // Invalid UTF-8 in a text is replaced instead of throwing.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Json::FromTextMap(const TextMap& map) { return Dump(nlohmann::json(map)); }

std::optional<Json::TextMap> Json::ToTextMap(std::string_view text) {
  const auto value = TryParse(text);
  if (!value || !value->is_object()) return std::nullopt;
  TextMap map;
  for (const auto& [key, item] : value->items()) {
    // One other value rejects the whole map: {"a":"x","b":1} gives nothing, not just "a".
    if (!item.is_string()) return std::nullopt;
    map.emplace(key, item.get<std::string>());
  }
  return map;
}

}  // namespace Halvora
