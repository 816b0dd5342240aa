/*
 * Reads a record's fields from JSON under its key's name, then validates them.
 */
#include "framework/core/ConfigNode.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Halvora {

void ConfigNode::FromJson(const nlohmann::json& json) {
  const JsonFieldReader fields(json, std::string(ConfigNodeKey()));
  ReadFields(fields);
  Validate();
}

}  // namespace Halvora
