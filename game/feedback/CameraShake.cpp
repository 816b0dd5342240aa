/*
 * Shakes the node through one pending displacement, screenShake, which shake steps change and the
 * next Update puts on the node. Hero changes start a timed routine that steps at the end of each
 * frame, while isHeavy makes Update itself step. Both write the same displacement, so overlapping
 * shakes blend into one instead of adding separate offsets.
 */
#include "game/feedback/CameraShake.h"

#include <algorithm>
#include <glm/common.hpp>

#include "game/core/GameEvents.h"
#include "game/core/HapticUtil.h"
#include "game/heroes/Hero.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace game {

WorldInstance<CameraShake> CameraShake::instance;

void CameraShake::Awake() {
  instance = this;
  // Taken before any displacement is applied, so it is the undisturbed position.
  rest_ = transform().localPosition();
  onPlayerChangeHero_ = GameEvents::onPlayerChangeHero.Subscribe(
      [this](const Hero& hero) { OnPlayerChangeHero(hero.type == HeroType::DAZU); });
  onLevelComplete_ =
      GameEvents::onLevelComplete.Subscribe([this](LevelCompleteState) { isHeavy = false; });
}

void CameraShake::OnDestroy() {
  onPlayerChangeHero_.Reset();
  onLevelComplete_.Reset();
}

void CameraShake::OnPlayerChangeHero(bool toHeavyHero) {
  HapticUtil::Haptic(rv::HapticKind::MediumImpact);
  ScreenShakeTimed(kChangeShakeAmount, kChangeShakeSpeed, kChangeShakeTime);
  isHeavy = toHeavyHero;
}

void CameraShake::Update() {
  // Has to come first: the branch below clears screenShake for normal heroes, which would discard
  // the routine's step from the last frame end before it was shown.
  ApplyDisplacement();
  if (isHeavy) {
    ScreenShake(heavyShakeAmount, heavyShakeSpeed);
  } else {
    screenShake = glm::vec3(0.0f);
  }
}

void CameraShake::ApplyDisplacement() {
  rv::Transform& node = transform();
  // Something else moved the node since the last frame: keep that move as the new rest.
  if (node.localPosition() != rest_ + applied_) rest_ = node.localPosition() - applied_;
  node.SetLocalPosition(rest_ + screenShake);
  // Remembered so that the next call can tell its own offset from an outside move. With rest 0 and
  // 0.5 applied, a node found at 2.5 gets a new rest of 2.
  applied_ = screenShake;
}

void CameraShake::ScreenShake(float amount, float speed) {
  rv::Random& random = rv::Random::Shared();
  glm::vec3 towards;
  towards.x = random.Range(-amount, amount);
  towards.y = random.Range(-amount, amount);
  towards.z = random.Range(-amount, amount);
  // The clamp keeps a long frame from overshooting the random target. At amount 3, speed 1 and a
  // 0.02 s frame, a step from zero moves each axis by at most 0.06.
  const float step = std::clamp(world().time().deltaTime() * speed, 0.0f, 1.0f);
  screenShake = glm::mix(screenShake, towards, step);
}

void CameraShake::ScreenShakeTimed(float amount, float speed, float time) {
  StartRoutine(ShakeSteps(amount, speed, time));
}

// Owned by this component, so `this` stays valid for as long as the routine runs.
rv::Routine CameraShake::ShakeSteps(float amount, float speed, float time) {
  float progress = 0.0f;
  while (progress < 1.0f) {
    // Waiting for the frame's end places the step after Update, so the clearing there cannot wipe
    // it before the next frame applies it. With a time of 0.3 and frames of 0.2 s, progress goes
    // 0.67, 1.33, giving two steps.
    co_await rv::EndOfFrame();
    // A non-positive duration takes a single step.
    progress = time > 0.0f ? progress + world().time().deltaTime() / time : 1.0f;
    ScreenShake(amount, speed);
  }
}

}  // namespace game
