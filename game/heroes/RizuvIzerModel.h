#pragma once

#include <vector>

#include "game/heroes/HeroModel.h"
#include "game/heroes/HeroType.h"
#include "game/heroes/SuperPower.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// The visual side of a racer: one model per hero type, of which one is shown, and the particle
// and ground effects that show a power at work. Main thread only.
class RizuvIzerModel final : public rv::Component {
 public:
  std::vector<HeroModel> heroModels;  // scene data; not resized afterwards

  // The model shown now, or null before the first ShowModel.
  const HeroModel* activeModel() const { return activeModel_; }
  // The ground effect attached to the active model, if any (none once destroyed).
  rv::Ref<rv::GameObject> lastGroundEffect;
  SuperPower lastPower{};  // the power whose effect was shown last

  // Prepares every model for its first show (materials, particle buffers), so that a hero change
  // during the race builds nothing.
  void Awake() override;

  // Leaves the current ground effect where it is in the world, shows the models of that type,
  // hides the others and returns the shown model object. A type without a model is a template
  // error: it is reported and nothing changes (null is returned).
  rv::GameObject* ShowModel(HeroType type);
  // Shows the effect for the obstacle's power (for the last power when isNewHero: a hero change
  // carries the current obstacle's effect over) and stops the active model's other effects.
  // stopGroundEffect leaves the ground effect behind in the world.
  void SetParticleForObstacle(SuperPower powerToOvercome, bool isNewHero, bool stopGroundEffect);

 private:
  void DetachGroundEffect();
  bool HasAttachedGroundEffect() const;

  HeroModel* activeModel_ = nullptr;
};

}  // namespace game
