#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "framework/core/JsonFieldReader.h"

namespace Halvora {

// A settings record of the application configuration, stored under its key. Fields are public,
// their names are the JSON keys and their defaults are in their declarations. A derived node
// declares `static constexpr const char* kConfigNodeKey` and reads its fields in ReadFields:
//
//   void ReadFields(const JsonFieldReader& fields) override {
//     fields.Read("timeout", timeout);
//   }
class ConfigNode {
 public:
  virtual ~ConfigNode() = default;
  virtual std::string_view ConfigNodeKey() const = 0;

  // Fills the fields present in `json`, then validates. Throws ConfigError naming the node and
  // the field when a field has the wrong type.
  void FromJson(const nlohmann::json& json);

 protected:
  virtual void ReadFields(const JsonFieldReader& fields) = 0;
  // Runs after every fill; repairs or rejects (throw ConfigError) what the fields say.
  virtual void Validate() {}
};

}  // namespace Halvora
