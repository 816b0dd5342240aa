#pragma once

#include <glm/vec3.hpp>

#include "game/core/WorldInstance.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace game {

// Shakes the node it sits on: a short shake with a medium haptic pulse on every hero change of
// the player, and a continuous heavy shake while the player plays DAZU (until the race ends).
// Put it on the camera below the rig that CameraFollow moves: the displacement is an offset from
// wherever the node would otherwise be, so it neither drifts nor fights the follow. Game time;
// main thread only. The last one created is `instance`.
class CameraShake final : public rv::Component {
 public:
  CameraShake() : Component(rv::kUpdate) {}

  static WorldInstance<CameraShake> instance;

  bool isHeavy = false;
  float heavyShakeAmount = 0.0f;  // scene data
  float heavyShakeSpeed = 0.0f;   // scene data

  // The change shake: strength 3, responsiveness 1, for 0.3 s of game time.
  static constexpr float kChangeShakeAmount = 3.0f;
  static constexpr float kChangeShakeSpeed = 1.0f;
  static constexpr float kChangeShakeTime = 0.3f;

  // One step: moves the pending displacement towards a random vector with components in
  // [-amount, amount], by frame time x speed (at most all the way). Applied on the next frame.
  void ScreenShake(float amount, float speed);
  // Starts a routine that takes one shake step at the end of every frame for about `time`
  // seconds of game time. Several may run at once.
  void ScreenShakeTimed(float amount, float speed, float time);

  // Creation: becomes `instance`, subscribes to the hero changes and the end of the race.
  void Awake() override;
  // Applies the pending displacement, then takes a heavy step or clears it.
  void Update() override;
  void OnDestroy() override;

 private:
  void OnPlayerChangeHero(bool toHeavyHero);
  void ApplyDisplacement();
  rv::Routine ShakeSteps(float amount, float speed, float time);

  glm::vec3 screenShake{0.0f};  // applied on the next frame
  glm::vec3 rest_{0.0f};        // local position without displacement
  glm::vec3 applied_{0.0f};     // the displacement the node carries now
  rv::Subscription onPlayerChangeHero_;
  rv::Subscription onLevelComplete_;
};

}  // namespace game
