/*
 * Keeps a world's shared materials in a list and looks them up by the name each material has at
 * that moment, so renaming a stored one changes how it is found.
 */
#include "platform/engine/MaterialLibrary.h"

#include <algorithm>
#include <memory>

#include "platform/engine/World.h"

namespace rv {

MaterialLibrary& MaterialLibrary::Of(World& world) {
  if (auto* library = world.GetSystem<MaterialLibrary>()) return *library;
  return world.AddSystem(std::make_unique<MaterialLibrary>());
}

MaterialRef MaterialLibrary::Find(std::string_view name) const {
  for (const MaterialRef& material : materials_) {
    if (material->name() == name) return material;
  }
  return nullptr;
}

MaterialRef MaterialLibrary::Add(MaterialRef material) {
  // Renderers that hold the replaced material keep it alive through their own pointer and do not
  // switch to the new one.
  std::erase_if(materials_, [&](const MaterialRef& m) { return m->name() == material->name(); });
  materials_.push_back(material);
  return material;
}

}  // namespace rv
