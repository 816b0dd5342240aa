#pragma once

// Decoding of scene-data field values. Each value is decoded once, when its file is compiled; an
// instance then only copies it or resolves a reference by node index.

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneDataError.h"

namespace rv {

class Component;
class GameObject;
class Template;
class TypeRegistry;
struct EnumType;
struct RecordType;

// A compiled template, shared by every field that names it.
using TemplateRef = std::shared_ptr<const Template>;

// The objects of one instance, by node index of the compiled file.
struct InstanceContext {
  // Borrowed, so the vector must outlive this context. Writers index it with the node numbers
  // found at compilation and without a bounds check, so it must hold the objects of the same
  // compiled file. The component writer allows for null entries.
  const std::vector<GameObject*>& objects;
};

// What the decoders need from the file being compiled.
class CompileContext {
 public:
  virtual ~CompileContext() = default;
  virtual const TypeRegistry& registry() const = 0;
  // Node index of an object path: "." is the object holding the component, "./a/b" lies below it,
  // "Root/a/b" starts at one of the file's root objects. Throws SceneDataError when missing.
  virtual int ResolveObject(std::string_view path) = 0;
  // Whether some component of the node satisfies the test.
  virtual bool NodeHas(int node, const std::function<bool(const Component&)>& test) const = 0;
  // A template file by its path under the content root. Throws SceneDataError when it fails.
  virtual TemplateRef LoadTemplate(std::string_view path) = 0;
};

// Can be called repeatedly, once for each instance to be filled.
template <class M>
using ValueWriter = std::function<void(M&, const InstanceContext&)>;

namespace codec {

// Element exists only in the vector specialisation, so code must test value in an `if constexpr`
// before naming it. IsRef and its Target work the same way.
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
  using Element = E;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class M>
constexpr bool IsPlain() {
  if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M>)
    return true;
  else if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, Color> ||
                     std::is_same_v<M, glm::vec2> || std::is_same_v<M, glm::vec3> ||
                     std::is_same_v<M, glm::vec4> || std::is_same_v<M, glm::quat> ||
                     std::is_same_v<M, TemplateRef>)
    return true;
  else if constexpr (IsVector<M>::value)
    return IsPlain<typename IsVector<M>::Element>();
  else
    return false;
}

std::string TypeName(const nlohmann::json& json);
[[noreturn]] void Expected(const char* what, const nlohmann::json& json);
long long DecodeEnum(const nlohmann::json& json, const EnumType& type);
const EnumType& FindEnumOrThrow(const CompileContext& context, std::type_index type);
const RecordType& FindRecordOrThrow(const CompileContext& context, std::type_index type);
[[noreturn]] void OutOfRange(const nlohmann::json& json, const std::string& range);
// A whole number that fits M; a number outside M's range is an error, never wrapped.
template <class M>
M DecodeWhole(const nlohmann::json& json) {
  if (!json.is_number_integer()) Expected("a whole number", json);
  const bool fits = json.is_number_unsigned() ? std::in_range<M>(json.get<std::uint64_t>())
                                              : std::in_range<M>(json.get<std::int64_t>());
  if (!fits) {
    OutOfRange(json, std::to_string(std::numeric_limits<M>::min()) + " to " +
                         std::to_string(std::numeric_limits<M>::max()));
  }
  return static_cast<M>(json.is_number_unsigned() ? json.get<std::uint64_t>()
                                                  : json.get<std::int64_t>());
}
// A number that a float holds (no infinity, nothing beyond the float's range).
float DecodeFloat(const nlohmann::json& json);
std::vector<float> DecodeFloats(const nlohmann::json& json, std::size_t minCount,
                                std::size_t maxCount);
Color DecodeColor(const nlohmann::json& json);
// Writes the record's listed fields; unknown fields are errors.
std::function<void(void*, const InstanceContext&)> CompileRecord(const nlohmann::json& json,
                                                                 const RecordType& record,
                                                                 CompileContext& context);

template <class M>
M DecodePlain(const nlohmann::json& json, CompileContext& context) {
  if constexpr (std::is_same_v<M, bool>) {
    if (!json.is_boolean()) Expected("true or false", json);
    return json.get<bool>();
  } else if constexpr (std::is_integral_v<M>) {
    return DecodeWhole<M>(json);
  } else if constexpr (std::is_floating_point_v<M>) {
    return static_cast<M>(DecodeFloat(json));
  } else if constexpr (std::is_enum_v<M>) {
    return static_cast<M>(DecodeEnum(json, FindEnumOrThrow(context, std::type_index(typeid(M)))));
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!json.is_string()) Expected("a text", json);
    return json.get<std::string>();
  } else if constexpr (std::is_same_v<M, Color>) {
    return DecodeColor(json);
  } else if constexpr (std::is_same_v<M, glm::vec2>) {
    auto v = DecodeFloats(json, 2, 2);
    return {v[0], v[1]};
  } else if constexpr (std::is_same_v<M, glm::vec3>) {
    auto v = DecodeFloats(json, 3, 3);
    return {v[0], v[1], v[2]};
  } else if constexpr (std::is_same_v<M, glm::vec4>) {
    auto v = DecodeFloats(json, 4, 4);
    return {v[0], v[1], v[2], v[3]};
  } else if constexpr (std::is_same_v<M, glm::quat>) {
    auto v = DecodeFloats(json, 3, 3);  // Euler angles in degrees
    return QuatFromEuler({v[0], v[1], v[2]});
  } else if constexpr (std::is_same_v<M, TemplateRef>) {
    if (json.is_null()) return nullptr;
    if (!json.is_string()) Expected("a template path", json);
    return context.LoadTemplate(json.get<std::string>());
  } else {
    static_assert(IsVector<M>::value);
    if (!json.is_array()) Expected("a list", json);
    M values;
    values.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      try {
        values.push_back(DecodePlain<typename IsVector<M>::Element>(json[i], context));
      } catch (const SceneDataError& error) {
        throw SceneDataError("[" + std::to_string(i) + "]: " + error.what());
      }
    }
    return values;
  }
}

}  // namespace codec

// Compiles one field value of type M.
template <class M>
ValueWriter<M> CompileValue(const nlohmann::json& json, CompileContext& context) {
  if constexpr (codec::IsPlain<M>()) {
    // The closure holds the decoded value, and each call assigns a copy of it. For a TemplateRef
    // only the pointer is copied, so the instances share one template, which the closure also
    // keeps alive.
    M value = codec::DecodePlain<M>(json, context);
    return [value](M& out, const InstanceContext&) { out = value; };
  } else if constexpr (codec::IsRef<M>::value) {
    using Target = typename codec::IsRef<M>::Target;
    // Null still yields a writer, so an explicit null replaces whatever the field held by default.
    if (json.is_null()) return [](M& out, const InstanceContext&) { out = M(); };
    if (!json.is_string()) codec::Expected("an object path", json);
    const int node = context.ResolveObject(json.get<std::string>());
    if constexpr (std::is_same_v<Target, GameObject>) {
      return [node](M& out, const InstanceContext& instance) { out = M(instance.objects[node]); };
    } else {
      static_assert(std::is_base_of_v<Component, Target>, "Ref fields name objects or components");
      // Tested during compilation so that a path to an object of the wrong kind is reported with
      // its text, and does not turn into an empty reference in each instance.
      if (!context.NodeHas(node, [](const Component& c) {
            return dynamic_cast<const Target*>(&c) != nullptr;
          })) {
        throw SceneDataError("object '" + json.get<std::string>() +
                             "' has no component of the field's type");
      }
      // The component is looked up anew for each instance. GetComponent returns the first match,
      // so with several components of the type on one object the reference goes to the earliest
      // that is not pending destruction.
      return [node](M& out, const InstanceContext& instance) {
        GameObject* object = instance.objects[node];
        out = object ? M(object->template GetComponent<Target>()) : M();
      };
    }
  } else if constexpr (codec::IsVector<M>::value) {
    using Element = typename codec::IsVector<M>::Element;
    if (!json.is_array()) codec::Expected("a list", json);
    std::vector<ValueWriter<Element>> elements;
    for (std::size_t i = 0; i < json.size(); ++i) {
      try {
        elements.push_back(CompileValue<Element>(json[i], context));
      } catch (const SceneDataError& error) {
        throw SceneDataError("[" + std::to_string(i) + "]: " + error.what());
      }
    }
    // Clearing before resizing gives fresh elements instead of reusing old contents.
    // std::vector<bool>, whose out[i] is a proxy and not a bool&, does not reach this branch
    // because it counts as plain.
    return [elements](M& out, const InstanceContext& instance) {
      out.clear();
      out.resize(elements.size());
      for (std::size_t i = 0; i < elements.size(); ++i) elements[i](out[i], instance);
    };
  } else {
    static_assert(std::is_class_v<M> && std::is_default_constructible_v<M>,
                  "no scene-data decoding for this field type");
    const RecordType& record = codec::FindRecordOrThrow(context, std::type_index(typeid(M)));
    auto write = codec::CompileRecord(json, record, context);
    // Resets the record first, so fields the JSON leaves out take the defaults of M and not the
    // previous contents of out.
    return [write](M& out, const InstanceContext& instance) {
      out = M();
      write(&out, instance);
    };
  }
}

}  // namespace rv
