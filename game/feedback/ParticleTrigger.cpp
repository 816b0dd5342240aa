/*
 * Prepares the listed effects at creation and switches them on at a trigger entry; nothing here
 * switches them off again.
 */
#include "game/feedback/ParticleTrigger.h"

#include "platform/engine/FirstShow.h"

namespace game {

void ParticleTrigger::Awake() {
  for (const rv::Ref<rv::GameObject>& particles : particlesToTrigger) {
    if (rv::GameObject* object = particles.get()) rv::PrepareFirstShow(*object);
  }
}

void ParticleTrigger::OnTriggerEnter(rv::Collider&) {
  for (const rv::Ref<rv::GameObject>& particles : particlesToTrigger) {
    // A later entry repeats the same call.
    if (rv::GameObject* object = particles.get()) object->SetActive(true);
  }
}

}  // namespace game
