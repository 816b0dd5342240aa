#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/ConfigError.h"

namespace Halvora {

// Fills a record field by field, by field name, from one JSON object. Missing fields keep their
// values, unknown ones are ignored, a field of the wrong type throws ConfigError naming the node
// and the field path ("Configuration node 'CoreAssets', field 'cache.timeout': expected a number,
// found string").
class JsonFieldReader {
 public:
  // `path` starts with the node key; nested readers extend it.
  JsonFieldReader(const nlohmann::json& object, std::string path);

  template <class T>
  void Read(std::string_view name, T& value) const {
    const nlohmann::json* field = Find(name);
    if (!field) return;
    if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw{};
      ReadValue(name, *field, raw);
      value = static_cast<T>(raw);
    } else {
      ReadValue(name, *field, value);
    }
  }

  // A nested record: `fill(JsonFieldReader&, T&)`.
  template <class T, class Fill>
  void ReadObject(std::string_view name, T& value, Fill fill) const {
    if (const nlohmann::json* field = Find(name)) {
      JsonFieldReader nested(*field, Path(name));
      fill(nested, value);
    }
  }

  // A list of records, replacing the list: `fill(JsonFieldReader&, T&)` for each element.
  template <class T, class Fill>
  void ReadList(std::string_view name, std::vector<T>& values, Fill fill) const {
    const nlohmann::json* field = Find(name);
    if (!field) return;
    if (!field->is_array()) Fail(name, "a list", *field);
    std::vector<T> read;
    for (std::size_t i = 0; i < field->size(); ++i) {
      T item{};
      JsonFieldReader nested((*field)[i], Path(name) + "[" + std::to_string(i) + "]");
      fill(nested, item);
      read.push_back(std::move(item));
    }
    values = std::move(read);
  }

  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  const std::string& path() const { return path_; }

 private:
  template <class T>
  void ReadValue(std::string_view name, const nlohmann::json& field, T& value) const {
    if (!Matches<T>(field)) Fail(name, Expected<T>(), field);
    value = field.get<T>();
  }

  template <class T>
  static bool Matches(const nlohmann::json& field) {
    if constexpr (std::is_same_v<T, bool>)
      return field.is_boolean();
    else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>)
      return field.is_number_unsigned();
    else if constexpr (std::is_integral_v<T>)
      return field.is_number_integer();
    else if constexpr (std::is_floating_point_v<T>)
      return field.is_number();
    else if constexpr (std::is_convertible_v<std::string, T>)
      return field.is_string();
    else
      return true;  // lists of plain values and other types nlohmann-json reads itself
  }

  template <class T>
  static const char* Expected() {
    if constexpr (std::is_same_v<T, bool>)
      return "true or false";
    else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>)
      return "a whole number of 0 or more";
    else if constexpr (std::is_integral_v<T>)
      return "a whole number";
    else if constexpr (std::is_arithmetic_v<T>)
      return "a number";
    else if constexpr (std::is_convertible_v<std::string, T>)
      return "a text";
    else
      return "a value of the field's type";
  }

  const nlohmann::json* Find(std::string_view name) const;
  std::string Path(std::string_view name) const;
  [[noreturn]] void Fail(std::string_view name, const char* expected,
                         const nlohmann::json& found) const;

  const nlohmann::json& object_;
  std::string path_;
};

}  // namespace Halvora
