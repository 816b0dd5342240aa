/*
 * Each property type has its own flat list, searched linearly by name. Getters go through Find and
 * supply a default for a missing name; setters go through Put, which overwrites in place or
 * appends. The lists are independent, so one name can hold both a float and a colour.
 */
#include "platform/engine/Material.h"

namespace rv {

Material::Material(std::string shaderName) : shader_(std::move(shaderName)) {}

// The pointer leads into the list and a later append may invalidate it, so the getters copy the
// value at once.
template <class T>
const T* Material::Find(const std::vector<Property<T>>& list, std::string_view name) {
  for (const Property<T>& property : list) {
    if (property.name == name) return &property.value;
  }
  return nullptr;
}

// Overwriting keeps names unique within a list, which is why Find can stop at the first match.
template <class T>
void Material::Put(std::vector<Property<T>>& list, std::string_view name, T value) {
  for (Property<T>& property : list) {
    if (property.name == name) {
      property.value = std::move(value);
      return;
    }
  }
  list.push_back({std::string(name), std::move(value)});
}

// Falls back to a default Color, whereas GetColor with the same name falls back to transparent
// black.
Color Material::color() const {
  const Color* stored = Find(colors_, kColor);
  return stored ? *stored : Color{};
}

void Material::SetColor(std::string_view property, const Color& value) {
  Put(colors_, property, value);
}

Color Material::GetColor(std::string_view property) const {
  const Color* stored = Find(colors_, property);
  return stored ? *stored : Color{0.0f, 0.0f, 0.0f, 0.0f};
}

void Material::SetFloat(std::string_view property, float value) { Put(floats_, property, value); }

float Material::GetFloat(std::string_view property) const {
  const float* stored = Find(floats_, property);
  return stored ? *stored : 0.0f;
}

void Material::SetVector(std::string_view property, const glm::vec4& value) {
  Put(vectors_, property, value);
}

glm::vec4 Material::GetVector(std::string_view property) const {
  const glm::vec4* stored = Find(vectors_, property);
  return stored ? *stored : glm::vec4(0.0f);
}

void Material::SetTexture(std::string_view property, TextureRef texture) {
  Put(textures_, property, std::move(texture));
}

TextureRef Material::GetTexture(std::string_view property) const {
  const TextureRef* stored = Find(textures_, property);
  return stored ? *stored : nullptr;
}

bool Material::HasProperty(std::string_view property) const {
  return Find(colors_, property) || Find(floats_, property) || Find(vectors_, property) ||
         Find(textures_, property);
}

}  // namespace rv
