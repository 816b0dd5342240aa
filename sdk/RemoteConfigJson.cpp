#include "sdk/RemoteConfigJson.h"

#include <nlohmann/json.hpp>

#include "sdk/ConfigValueText.h"

namespace sdk {
namespace {

// Values are turned back into text recursively; deeper nesting than any configuration needs is
// refused before parsing, so that hostile input cannot exhaust the stack.
constexpr int kMaxNesting = 64;

bool NestsTooDeeply(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

RemoteConfigJsonResult RemoteConfigJson::Read(std::string_view text) {
  RemoteConfigJsonResult result;
  if (NestsTooDeeply(text)) {
    result.error = "the remote configuration nests too deeply";
    return result;
  }
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    result.error = "the remote configuration is not valid JSON";
    return result;
  }
  if (!document.is_object()) {
    result.error = "the remote configuration is not a JSON object";
    return result;
  }
  RemoteConfigValues values;
  for (const auto& [key, value] : document.items()) values[key] = ConfigValueText::FromJson(value);
  result.values = std::move(values);
  return result;
}

}  // namespace sdk
