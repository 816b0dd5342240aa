/*
 * Fills a node from JSON, reading the fields first so that Validate sees their final values.
 */
#include "framework/core/ConfigNode.h"

#include <string>

#include <nlohmann/json.hpp>

namespace Halvora {

void ConfigNode::FromJson(const nlohmann::json& json) {
  const JsonFieldReader fields(json, std::string(ConfigNodeKey()));
  ReadFields(fields);
  Validate();
}

}  // namespace Halvora
