/*
 * Makes two walks over a subtree, one for renderer materials and one for particle buffers.
 */
#include "platform/engine/FirstShow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"

namespace rv {

void PrepareFirstShow(GameObject& root) {
  // Passing true matters: otherwise the walk would stop at an inactive object and skip its
  // children.
  root.ForEachComponentInChildren<Renderer>(true,
                                            [](Renderer& renderer) { renderer.ResolveMaterial(); });
  root.ForEachComponentInChildren<ParticleSystem>(
      true, [](ParticleSystem& effect) { effect.PrepareBuffers(); });
}

}  // namespace rv
