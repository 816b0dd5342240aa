#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/racers/ICutTarget.h"
#include "game/track/SimpleVectorPath.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

class BaseCharacter;

// A metal object that only a laser cut gets past. Its LaserObstacle volume reports LASER; a
// racer with the power cuts along `path` and then calls Split, one without calls CannotKill.
// Intact -> cut (trigger and blocker off) -> split (final). Lives with its track segment.
class MetalObstacle : public rv::Component, public ICutTarget {
 public:
  MetalObstacle() = default;

  // Scene data.
  rv::Ref<SimpleVectorPath> path;  // the cut line the lasers trace
  rv::Ref<rv::GameObject> trigger;
  rv::Ref<rv::GameObject> blocker;

  // A racer without LASER presses against it. Plain metal does nothing (the blocker holds).
  void CannotKill(BaseCharacter& fromCharacter) override;
  // The racer's cut has started: trigger and blocker off; after `delay` seconds of real time the
  // racer is released and the object plays "Split". The delayed step does nothing once the
  // obstacle or the racer is gone.
  void Split(BaseCharacter& fromCharacter, float delay) override;
  rv::Ref<SimpleVectorPath> cutPath() const override { return path; }

  // Content rule: a cut path with at least two points. One line, or none when fine.
  virtual std::optional<std::string> Validate() const;

 protected:
  explicit MetalObstacle(std::uint32_t hooks) : rv::Component(hooks) {}

  void SwitchOffForCut();
  // The leave report with the segment's object: the racer resumes running.
  void ReleaseRacer(BaseCharacter& fromCharacter);
  // Runs `step` after `delay` seconds of real time if this obstacle still exists then; the racer
  // is passed as none once it is gone.
  using DelayedStep = std::function<void(MetalObstacle& self, BaseCharacter* fromCharacter)>;
  void AfterDelay(BaseCharacter& fromCharacter, float delay, DelayedStep step);
};

}  // namespace game
