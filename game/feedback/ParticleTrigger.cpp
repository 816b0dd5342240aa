/*
 * Activates the listed effect objects on trigger entry; this component never deactivates them
 * again.
 */
#include "game/feedback/ParticleTrigger.h"

namespace game {

void ParticleTrigger::OnTriggerEnter(rv::Collider&) {
  for (const rv::Ref<rv::GameObject>& particles : particlesToTrigger) {
    if (rv::GameObject* object = particles.get()) object->SetActive(true);
  }
}

}  // namespace game
