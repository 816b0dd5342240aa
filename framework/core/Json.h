#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Halvora {

// JSON text in and out. Records convert through nlohmann-json's to_json/from_json (fill nodes
// field by field with JsonFieldReader to keep defaults). Stateless; any thread.
class Json {
 public:
  // The parsed value, or nothing when the text is not valid JSON.
  static std::optional<nlohmann::json> TryParse(std::string_view text);
  // Compact text (no spaces or line breaks).
  static std::string Dump(const nlohmann::json& value);

  using TextMap = std::map<std::string, std::string>;
  static std::string FromTextMap(const TextMap& map);
  // Nothing when the text is not a JSON object whose values are all texts.
  static std::optional<TextMap> ToTextMap(std::string_view text);
};

}  // namespace Halvora
