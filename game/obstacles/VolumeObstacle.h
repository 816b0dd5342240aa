#pragma once

#include <optional>
#include <string>

#include "game/heroes/SuperPower.h"
#include "game/obstacles/ITrackSite.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// Base of the plain volume obstacles (climb, fly, freeze, laser, water): while a racer stays in
// the volume it reports power() on every physics step, and when the racer leaves it reports the
// release; both pass `obstacle`, the object that carries the obstacle's body.
class VolumeObstacle : public rv::Component, public ITrackSite {
 public:
  // Scene data.
  rv::Ref<rv::GameObject> obstacle;

  virtual SuperPower power() const = 0;
  const rv::GameObject& siteVolume() const override { return gameObject(); }
  SuperPower sitePower() const override { return power(); }

  void OnTriggerStay(rv::Collider& other) override;
  void OnTriggerExit(rv::Collider& other) override;

  // Content rule: `obstacle` must be set. One line, or none when fine.
  virtual std::optional<std::string> Validate() const;

 protected:
  VolumeObstacle() = default;

 private:
  // `obstacle`, or this object (with one console error) when the scene left it empty.
  rv::GameObject& ReportedObject();

  bool reportedMissing_ = false;
};

}  // namespace game
