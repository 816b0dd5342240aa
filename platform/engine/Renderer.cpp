/*
 * Lets renderers share one material until material() is called on one of them, which then gets its
 * own copy.
 */
#include "platform/engine/Renderer.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace rv {

Material& Renderer::material() {
  if (!hasInstanceMaterial()) {
    instance_ =
        sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    if (sharedMaterial) instance_->SetName(sharedMaterial->name() + " (Instance)");
    // Makes the next hasInstanceMaterial() test succeed, so later calls return this same copy.
    sharedMaterial = instance_;
  }
  return *instance_;
}

void Renderer::SetMaterial(MaterialRef material) { sharedMaterial = std::move(material); }

void Renderer::ResolveMaterial() {
  if (!sharedMaterial) sharedMaterial = materialDesc.Resolve(world());
}

void Renderer::Awake() { ResolveMaterial(); }

}  // namespace rv
