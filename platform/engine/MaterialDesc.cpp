/*
 * Turns a written material description into a live Material, either a fresh one or the world's
 * shared one.
 */
#include "platform/engine/MaterialDesc.h"

#include <memory>

#include "platform/engine/MaterialLibrary.h"

namespace rv {

// A description that writes only a white main colour also counts as empty, since white is the
// default.
bool MaterialDesc::empty() const {
  return name.empty() && shader.empty() && texture.empty() && floats.empty() && colors.empty() &&
         color == Color{};
}

MaterialRef MaterialDesc::Create() const {
  auto material = std::make_shared<Material>(shader.empty() ? "Standard" : shader);
  material->SetName(name);
  material->SetColor(color);
  if (!texture.empty()) material->SetMainTexture(std::make_shared<Texture>(texture, 0, 0));
  for (const MaterialFloat& property : floats) material->SetFloat(property.name, property.value);
  // Runs after the main colour is set, so an entry named "_Color" in the list replaces it.
  for (const MaterialColor& property : colors) material->SetColor(property.name, property.value);
  return material;
}

MaterialRef MaterialDesc::Resolve(World& world) const {
  if (empty()) return nullptr;
  if (name.empty()) return Create();
  MaterialLibrary& library = MaterialLibrary::Of(world);
  if (MaterialRef shared = library.Find(name)) return shared;
  return library.Add(Create());
}

}  // namespace rv
