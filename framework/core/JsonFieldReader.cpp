/*
 * Looks up the fields of one JSON object and words the error for a mismatch.
 */
#include "framework/core/JsonFieldReader.h"

namespace Halvora {

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string path)
    : object_(object), path_(std::move(path)) {
  // Checked up front because find gives end() on a list or number, so every field would look
  // missing and the defaults would silently stay. The empty name makes Fail report the reader's
  // own path.
  if (!object_.is_object()) Fail({}, "an object", object_);
}

const nlohmann::json* JsonFieldReader::Find(std::string_view name) const {
  auto found = object_.find(name);
  return found == object_.end() ? nullptr : &*found;
}

std::string JsonFieldReader::Path(std::string_view name) const {
  return path_ + "." + std::string(name);
}

void JsonFieldReader::Fail(std::string_view name, const char* expected,
                           const nlohmann::json& found) const {
  const std::string where = name.empty() ? path_ : Path(name);
  // "CoreAssets.cache.timeout" splits into node "CoreAssets" and field "cache.timeout".
  const std::size_t dot = where.find_first_of(".[");
  const std::string node = where.substr(0, dot);
  std::string field = dot == std::string::npos ? std::string() : where.substr(dot);
  if (!field.empty() && field.front() == '.') field.erase(0, 1);
  throw ConfigError("Configuration node '" + node + "'" +
                    (field.empty() ? std::string() : ", field '" + field + "'") + ": expected " +
                    expected + ", found " + found.type_name());
}

}  // namespace Halvora
