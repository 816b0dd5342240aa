#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/SceneDataError.h"

namespace rv {

class Component;
class CompileContext;
struct InstanceContext;

// Writes one compiled field value into a new component.
using FieldSetter = std::function<void(Component&, const InstanceContext&)>;

// One field of a component or record type, by its scene-data name.
struct FieldDesc {
  std::string name;
  // Decodes the field's JSON once per template; throws SceneDataError on a value of the wrong
  // type or a reference that does not resolve.
  std::function<FieldSetter(const nlohmann::json&, CompileContext&)> compile;
};

struct ComponentType {
  std::string name;
  std::type_index type{typeid(void)};
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldDesc> fields;
  // A default instance, used to check at load time which reference fields a type can satisfy.
  std::unique_ptr<Component> prototype;

  const FieldDesc* FindField(std::string_view fieldName) const;
};

// A plain record used as a field value (a palette, a layer setting), filled field by field.
struct RecordType {
  std::string name;
  // Field writers on a type-erased record pointer.
  struct Field {
    std::string name;
    std::function<std::function<void(void*, const InstanceContext&)>(const nlohmann::json&,
                                                                     CompileContext&)>
        compile;
    bool required = false;  // a record without it is an error
  };
  std::vector<Field> fields;
};

// Names of an enumeration's members; flag enumerations also accept "A|B" and lists of names.
struct EnumType {
  std::string name;
  std::vector<std::pair<std::string, long long>> members;
  bool flags = false;
};

template <class T>
class ComponentTypeBuilder;
template <class T>
class RecordTypeBuilder;

// Every type that scene data may name, registered once at start-up by each module's
// Register...Types function. Configuration and scene files can create only these types.
class TypeRegistry {
 public:
  TypeRegistry();
  ~TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // The registry the programs use; tests may build their own.
  static TypeRegistry& Global();

  template <class T>
  ComponentTypeBuilder<T> Component(std::string name);
  template <class T>
  RecordTypeBuilder<T> Record(std::string name);
  template <class E>
  void Enum(std::string name, std::vector<std::pair<std::string, E>> members, bool flags = false);

  const ComponentType* FindComponent(std::string_view name) const;
  const ComponentType* FindComponent(std::type_index type) const;
  const RecordType* FindRecord(std::type_index type) const;
  const EnumType* FindEnum(std::type_index type) const;
  std::vector<const ComponentType*> ComponentTypes() const;

  // Layer names for the "layer" key of objects (index = layer number, 0..31).
  void SetLayerName(int layer, std::string name);
  int FindLayer(std::string_view name) const;  // -1 when unknown

 private:
  template <class T>
  friend class ComponentTypeBuilder;
  template <class T>
  friend class RecordTypeBuilder;

  ComponentType& AddComponent(std::unique_ptr<ComponentType> type);
  RecordType& AddRecord(std::type_index type, std::unique_ptr<RecordType> record);

  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> components_;
  std::map<std::type_index, ComponentType*> componentsByType_;
  std::map<std::type_index, std::unique_ptr<RecordType>> records_;
  std::map<std::type_index, EnumType> enums_;
  std::vector<std::string> layers_;
};

}  // namespace rv

#include "platform/engine/FieldCodec.h"

namespace rv {

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(&type) {}

  // A field declared on T or one of its bases.
  template <class M, class C>
  ComponentTypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    type_->fields.push_back(
        {name, [member](const nlohmann::json& json, CompileContext& context) -> FieldSetter {
           auto write = CompileValue<M>(json, context);
           return [member, write](Component& component, const InstanceContext& instance) {
             write(static_cast<C&>(static_cast<T&>(component)).*member, instance);
           };
         }});
    return *this;
  }

  // Takes over the fields registered for a base component type.
  template <class Base>
  ComponentTypeBuilder& Inherit(const TypeRegistry& registry) {
    const ComponentType* base = registry.FindComponent(std::type_index(typeid(Base)));
    if (base == nullptr) throw SceneDataError("base type of " + type_->name + " is not registered");
    for (const FieldDesc& field : base->fields) type_->fields.push_back(field);
    return *this;
  }

 private:
  ComponentType* type_;
};

template <class T>
class RecordTypeBuilder {
 public:
  explicit RecordTypeBuilder(RecordType& type) : type_(&type) {}

  template <class M>
  RecordTypeBuilder& Field(std::string name, M T::*member) {
    type_->fields.push_back({name, [member](const nlohmann::json& json, CompileContext& context) {
                               auto write = CompileValue<M>(json, context);
                               return std::function<void(void*, const InstanceContext&)>(
                                   [member, write](void* record, const InstanceContext& instance) {
                                     write(static_cast<T*>(record)->*member, instance);
                                   });
                             }});
    return *this;
  }

  // A field every record of the type must give (its default would silently stand for a value).
  template <class M>
  RecordTypeBuilder& RequiredField(std::string name, M T::*member) {
    Field(std::move(name), member);
    type_->fields.back().required = true;
    return *this;
  }

 private:
  RecordType* type_;
};

template <class T>
ComponentTypeBuilder<T> TypeRegistry::Component(std::string name) {
  auto type = std::make_unique<ComponentType>();
  type->name = std::move(name);
  type->type = std::type_index(typeid(T));
  type->create = [] { return std::unique_ptr<rv::Component>(std::make_unique<T>()); };
  type->prototype = std::make_unique<T>();
  return ComponentTypeBuilder<T>(AddComponent(std::move(type)));
}

template <class T>
RecordTypeBuilder<T> TypeRegistry::Record(std::string name) {
  auto record = std::make_unique<RecordType>();
  record->name = std::move(name);
  return RecordTypeBuilder<T>(AddRecord(std::type_index(typeid(T)), std::move(record)));
}

template <class E>
void TypeRegistry::Enum(std::string name, std::vector<std::pair<std::string, E>> members,
                        bool flags) {
  EnumType type{std::move(name), {}, flags};
  for (auto& [memberName, value] : members) {
    type.members.emplace_back(std::move(memberName), static_cast<long long>(value));
  }
  enums_[std::type_index(typeid(E))] = std::move(type);
}

}  // namespace rv
