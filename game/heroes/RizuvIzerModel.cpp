/*
 * Switches a racer between hero models and runs the effects for the power in use. ShowModel sets
 * activeModel_, and SetParticleForObstacle does nothing until it has. lastPower outlives a model
 * change, so a call with isNewHero can start the same power's effect on the new model.
 */
#include "game/heroes/RizuvIzerModel.h"

#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/FirstShow.h"
#include "platform/engine/Template.h"

namespace game {

void RizuvIzerModel::Awake() {
  for (HeroModel& entry : heroModels) {
    if (rv::GameObject* model = entry.model.get()) rv::PrepareFirstShow(*model);
  }
}

rv::GameObject* RizuvIzerModel::ShowModel(HeroType type) {
  HeroModel* shown = nullptr;
  for (HeroModel& entry : heroModels) {
    if (entry.type == type && shown == nullptr) shown = &entry;
  }
  if (shown == nullptr) {
    rv::Console::Error("The racer has no model for hero " + HeroTypeName(type), &gameObject());
    return nullptr;
  }
  // Comes before the switch, since an effect still parented to the old model would be hidden along
  // with it.
  DetachGroundEffect();
  for (HeroModel& entry : heroModels) {
    if (entry.model) entry.model->SetActive(entry.type == type);
  }
  activeModel_ = shown;
  return shown->model.get();
}

void RizuvIzerModel::SetParticleForObstacle(SuperPower powerToOvercome, bool isNewHero,
                                            bool stopGroundEffect) {
  if (activeModel_ == nullptr) return;
  const SuperPower effectPower = isNewHero ? lastPower : powerToOvercome;
  for (HeroParticles& effect : activeModel_->particles) {
    if (effect.relatedPower != effectPower && effect.particle && effect.particle->isPlaying()) {
      effect.particle->Stop();
    }
  }
  // Stored even when this model has no matching effect, so that the next hero can still pick the
  // power up.
  lastPower = effectPower;
  HeroParticles* match = nullptr;
  for (HeroParticles& effect : activeModel_->particles) {
    if (effect.relatedPower == effectPower) {
      match = &effect;
      break;
    }
  }
  if (match == nullptr) return;
  if (match->particle && match->particle->isStopped()) match->particle->Play();
  // One ground effect is attached at a time: another is made only once the previous one is
  // detached or destroyed.
  if (match->groundEffect != nullptr && !HasAttachedGroundEffect() && activeModel_->model) {
    lastGroundEffect =
        rv::Instantiate(world(), *match->groundEffect, &activeModel_->model->transform());
  }
  if (stopGroundEffect) DetachGroundEffect();
}

void RizuvIzerModel::DetachGroundEffect() {
  if (lastGroundEffect) lastGroundEffect->transform().SetParent(nullptr, true);
}

bool RizuvIzerModel::HasAttachedGroundEffect() const {
  // Detaching keeps the reference, so the parent is what tells an attached effect from one left
  // behind.
  return lastGroundEffect && lastGroundEffect->transform().parent() != nullptr;
}

}  // namespace game
