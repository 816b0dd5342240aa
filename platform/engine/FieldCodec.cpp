/*
 * Decodes JSON values into floats, colours, enumeration values and records, throwing
 * SceneDataError with a readable reason when a value does not fit. CompileRecord turns an object
 * into a closure that replays one writer per JSON field, so mistakes in the data surface before
 * any target is written. Errors gain a prefix at each nesting level on the way out, so the final
 * message gives the path to the bad value.
 */
#include "platform/engine/FieldCodec.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/engine/TypeRegistry.h"

namespace rv::codec {

std::string TypeName(const nlohmann::json& json) {
  switch (json.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "true/false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "a whole number";
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::string:
      return "a text";
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

void Expected(const char* what, const nlohmann::json& json) {
  throw SceneDataError(std::string("expected ") + what + ", got " + TypeName(json));
}

void OutOfRange(const nlohmann::json& json, const std::string& range) {
  throw SceneDataError(json.dump() + " is out of range (" + range + ")");
}

float DecodeFloat(const nlohmann::json& json) {
  if (!json.is_number()) Expected("a number", json);
  const double value = json.get<double>();
  constexpr double kLargest = std::numeric_limits<float>::max();
  // Tested while still a double, because converting a value beyond the float's range is undefined:
  // 1e39 is finite here but is refused.
  if (!std::isfinite(value) || value < -kLargest || value > kLargest) {
    OutOfRange(json, "a number of at most 3.4e38 either way");
  }
  return static_cast<float>(value);
}

std::vector<float> DecodeFloats(const nlohmann::json& json, std::size_t minCount,
                                std::size_t maxCount) {
  if (!json.is_array() || json.size() < minCount || json.size() > maxCount) {
    const std::string what = minCount == maxCount
                                 ? "a list of " + std::to_string(minCount) + " numbers"
                                 : "a list of " + std::to_string(minCount) + " to " +
                                       std::to_string(maxCount) + " numbers";
    Expected(what.c_str(), json);
  }
  std::vector<float> values;
  for (const auto& item : json) values.push_back(DecodeFloat(item));
  return values;
}

Color DecodeColor(const nlohmann::json& json) {
  if (json.is_string()) {
    const std::string text = json.get<std::string>();
    // The digits are checked up front because strtol would quietly stop at the first character
    // that is not one. The sizes are '#' plus six or eight digits.
    const bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                     text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex)
      throw SceneDataError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
    // Scales two hex digits to 0..1: "#FF8000" reads 255, 128 and 0, giving 1.0, about 0.502 and
    // 0.0, with alpha 1.0 because only nine characters carry one.
    auto channel = [&](std::size_t at) {
      return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
  }
  // Unlike the text form, listed channels are taken as they stand, neither divided by 255 nor
  // clamped.
  auto v = DecodeFloats(json, 3, 4);
  return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

const EnumType& FindEnumOrThrow(const CompileContext& context, std::type_index type) {
  const EnumType* found = context.registry().FindEnum(type);
  if (found == nullptr) throw SceneDataError("the field's enumeration is not registered");
  return *found;
}

const RecordType& FindRecordOrThrow(const CompileContext& context, std::type_index type) {
  const RecordType* found = context.registry().FindRecord(type);
  if (found == nullptr) throw SceneDataError("the field's record type is not registered");
  return *found;
}

namespace {

long long EnumMember(const std::string& name, const EnumType& type) {
  for (const auto& [member, value] : type.members) {
    if (member == name) return value;
  }
  throw SceneDataError("'" + name + "' is not a member of " + type.name);
}

// A number must be one member's value or, for flags, a combination of members' bits.
long long EnumNumber(const nlohmann::json& json, const EnumType& type) {
  const long long value = DecodeWhole<long long>(json);
  long long allBits = 0;
  for (const auto& [member, memberValue] : type.members) {
    // An exact match is tried first, so a negative value passes only when some member has it.
    if (memberValue == value) return value;
    allBits |= memberValue;
  }
  // With flag members 1, 2 and 4, allBits is 7: 5 passes because it has no bit outside 7, while 8
  // fails. Zero passes as the empty combination.
  if (type.flags && value >= 0 && (value & ~allBits) == 0) return value;
  throw SceneDataError(json.dump() + " is not " +
                       (type.flags ? "a combination of members" : "a member") + " of " + type.name);
}

}  // namespace

// Takes a number or a member name; flags may also be a list or names joined by '|'. List items
// recurse, so one list can mix names and numbers, and an empty list gives 0.
long long DecodeEnum(const nlohmann::json& json, const EnumType& type) {
  if (json.is_number_integer()) return EnumNumber(json, type);
  if (type.flags && json.is_array()) {
    long long bits = 0;
    for (const auto& item : json) bits |= DecodeEnum(item, type);
    return bits;
  }
  if (!json.is_string()) Expected(("a member of " + type.name).c_str(), json);
  const std::string text = json.get<std::string>();
  if (!type.flags) return EnumMember(text, type);
  long long bits = 0;
  std::size_t start = 0;
  // For "A | B" the first part is "A ", start moves past the bar, and the second part is " B";
  // trimmed, their bits are combined. After a trailing bar, start equals the size, which substr
  // still accepts, and the empty part is skipped.
  while (start <= text.size()) {
    const std::size_t bar = text.find('|', start);
    std::string part =
        text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    // For a part of blanks only, the search gives npos and this erase empties it; the next line's
    // npos + 1 wraps to 0 and erases nothing.
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    if (!part.empty()) bits |= EnumMember(part, type);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return bits;
}

std::function<void(void*, const InstanceContext&)> CompileRecord(const nlohmann::json& json,
                                                                 const RecordType& record,
                                                                 CompileContext& context) {
  if (!json.is_object()) Expected(("a " + record.name + " record").c_str(), json);
  std::vector<std::function<void(void*, const InstanceContext&)>> writers;
  for (const auto& [key, value] : json.items()) {
    const RecordType::Field* field = nullptr;
    for (const auto& candidate : record.fields) {
      if (candidate.name == key) field = &candidate;
    }
    if (field == nullptr) throw SceneDataError("unknown field '" + key + "' of " + record.name);
    try {
      writers.push_back(field->compile(value, context));
    } catch (const SceneDataError& error) {
      // Prefixing the key here, and the index in CompileValue's lists, builds messages such as
      // "points: [2]: expected a number, got a text".
      throw SceneDataError(key + ": " + error.what());
    }
  }
  // Runs after the loop above, so a bad or unknown field is reported before a missing one.
  for (const auto& field : record.fields) {
    if (field.required && !json.contains(field.name)) {
      throw SceneDataError("missing field '" + field.name + "' of " + record.name);
    }
  }
  // The writers are copied into the closure because the local vector ends with this call. A field
  // absent from the JSON has no writer, so it keeps what the target held; CompileValue resets its
  // target to M() first.
  return [writers](void* target, const InstanceContext& instance) {
    for (const auto& write : writers) write(target, instance);
  };
}

}  // namespace rv::codec
