#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

using RemoteConfigValues = std::map<std::string, std::string, std::less<>>;

struct [[nodiscard]] RemoteConfigJsonResult {
  std::optional<RemoteConfigValues> values;  // none when the text is not one JSON object
  std::string error;                         // why; names no value
};

// Reads remote configuration sent as one JSON object: each member becomes a key with the text
// form of its value (ConfigValueText). Stateless; any thread.
class RemoteConfigJson {
 public:
  static RemoteConfigJsonResult Read(std::string_view text);
};

}  // namespace sdk
