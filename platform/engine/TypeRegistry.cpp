/*
 * Keeps the tables that lead from scene-data names and C++ types to their descriptions. Components
 * sit in two maps: the one by name owns them, the one by type points into it. Nothing here locks,
 * so registration must finish before several threads look things up.
 */
#include "platform/engine/TypeRegistry.h"

#include "platform/engine/Component.h"

namespace rv {

// The first match wins, so a field added earlier hides a later one of the same name.
const FieldDesc* ComponentType::FindField(std::string_view fieldName) const {
  for (const FieldDesc& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

TypeRegistry::TypeRegistry() : layers_(32) {
  layers_[0] = "Default";
  layers_[1] = "TransparentFX";
  layers_[2] = "Ignore Raycast";
  layers_[4] = "Water";
  layers_[5] = "UI";
}

TypeRegistry::~TypeRegistry() = default;

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

ComponentType& TypeRegistry::AddComponent(std::unique_ptr<ComponentType> type) {
  // Checked before either map changes, so a duplicate name leaves the registry as it was.
  if (components_.count(type->name) != 0) {
    throw SceneDataError("component type '" + type->name + "' is registered twice");
  }
  // Moving the unique_ptr does not move the object, so this reference and the pointer in
  // componentsByType_ stay valid.
  ComponentType& ref = *type;
  componentsByType_[type->type] = &ref;
  components_[type->name] = std::move(type);
  return ref;
}

// Unlike components, a second record for the same type replaces and destroys the first.
RecordType& TypeRegistry::AddRecord(std::type_index type, std::unique_ptr<RecordType> record) {
  RecordType& ref = *record;
  records_[type] = std::move(record);
  return ref;
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
  auto it = components_.find(name);
  return it == components_.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::FindComponent(std::type_index type) const {
  auto it = componentsByType_.find(type);
  return it == componentsByType_.end() ? nullptr : it->second;
}

const RecordType* TypeRegistry::FindRecord(std::type_index type) const {
  auto it = records_.find(type);
  return it == records_.end() ? nullptr : it->second.get();
}

const EnumType* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

// Sorted by name, as the map is, not in registration order.
std::vector<const ComponentType*> TypeRegistry::ComponentTypes() const {
  std::vector<const ComponentType*> types;
  for (const auto& [name, type] : components_) types.push_back(type.get());
  return types;
}

void TypeRegistry::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) layers_[layer] = std::move(name);
}

// Unnamed slots are skipped, so an empty name gives -1; among duplicates the lowest layer wins.
int TypeRegistry::FindLayer(std::string_view name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (!layers_[i].empty() && layers_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace rv
