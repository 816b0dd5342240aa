/*
 * Two small lists hold a world's drawing rules: gradient pairs, matched by the properties a
 * material holds, and reveals, matched by shader name. Of creates the table when the world has
 * none, while Find only looks and may return nullptr.
 */
#include "platform/engine/MaterialLooks.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Material.h"
#include "platform/engine/World.h"

namespace rv {

MaterialLooks& MaterialLooks::Of(World& world) {
  if (MaterialLooks* looks = world.GetSystem<MaterialLooks>()) return *looks;
  return world.AddSystem(std::make_unique<MaterialLooks>());
}

const MaterialLooks* MaterialLooks::Find(const World& world) {
  return world.GetSystem<MaterialLooks>();
}

void MaterialLooks::AddGradient(Gradient gradient) {
  const bool known = std::any_of(gradients_.begin(), gradients_.end(), [&](const Gradient& g) {
    return g.topColor == gradient.topColor && g.bottomColor == gradient.bottomColor;
  });
  if (!known) gradients_.push_back(std::move(gradient));
}

// When a material fits several pairs, the one added first wins. The pointer leads into the list,
// so a later AddGradient may invalidate it.
const MaterialLooks::Gradient* MaterialLooks::GradientOf(const Material& material) const {
  for (const Gradient& gradient : gradients_) {
    if (material.HasProperty(gradient.topColor) && material.HasProperty(gradient.bottomColor))
      return &gradient;
  }
  return nullptr;
}

void MaterialLooks::AddReveal(std::string shader, Reveal reveal) {
  for (auto& [name, known] : reveals_) {
    if (name == shader) {
      known = std::move(reveal);
      return;
    }
  }
  reveals_.emplace_back(std::move(shader), std::move(reveal));
}

const MaterialLooks::Reveal* MaterialLooks::RevealOf(std::string_view shader) const {
  for (const auto& [name, reveal] : reveals_) {
    if (name == shader) return &reveal;
  }
  return nullptr;
}

}  // namespace rv
