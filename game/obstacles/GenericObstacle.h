#pragma once

#include <optional>
#include <string>

#include "game/heroes/SuperPower.h"
#include "game/obstacles/ITrackSite.h"
#include "platform/engine/Component.h"

namespace game {

// A volume that reports the power set in the scene (SHRINK: a passage only a shrunk racer fits
// through), passing its track segment's object on reach and on leave.
class GenericObstacle final : public rv::Component, public ITrackSite {
 public:
  // Scene data.
  SuperPower power = SuperPower::SHRINK;

  void OnTriggerStay(rv::Collider& other) override;
  const rv::GameObject& siteVolume() const override { return gameObject(); }
  SuperPower sitePower() const override { return power; }
  void OnTriggerExit(rv::Collider& other) override;
};

}  // namespace game
