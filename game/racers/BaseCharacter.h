#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/GameEvents.h"
#include "game/heroes/Hero.h"
#include "game/heroes/HeroType.h"
#include "game/heroes/SuperPower.h"
#include "game/racers/SimpleAnimation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"

namespace game {

class RizuvIzerModel;
class SimpleVectorPath;

// Everything a racer does: it runs along the track (+x) at its hero's speed, holds its height
// over the ground or water, and reacts to the obstacles that report to it. The player's and the
// AI's racers (PlayerCharacter, AICharacter) differ only in who picks the hero. Lives on the
// racer's root object from one reset to the next. Main thread only.
//
// States: waiting -> running (isMoving) -> at an obstacle (climbing with isMoving off, swinging
// with pauseMovement, cutting with isCutting, knocked back) -> running ... -> ended (hasEnded,
// final). isDead (Ragdoll) is final as well.
//
// Every timed step (turns, scale animations, knock-back, swing snap, laser sweep, the delayed
// return to running) holds weak handles and does nothing once the racer or the obstacle is gone.
class BaseCharacter : public rv::Component {
 public:
  BaseCharacter();

  // Scene data (the racer template).
  float gravity = -9.8f;  // a constant vertical speed while useGravity is on, not an acceleration
  bool isAI = false;
  rv::Ref<rv::ParticleSystem> characterSwapParticles;  // played on every hero change
  rv::TemplateRef laserSparkObject;                    // shown at the laser's cut point
  bool useGravity = false;  // constant fall (true) or holding targetHeight (false)
  float shrinkSize = 0.2f;  // uniform scale of a shrunk racer

  // Runtime.
  bool hasEnded = false;
  bool isDead = false;
  bool isMoving = false;
  bool isSmall = false;
  bool isCutting = false;
  float targetHeight = 0.0f;                    // ground height held while useGravity is off
  rv::Ref<RizuvIzerModel> models;               // on the racer's object, found on creation
  rv::Ref<rv::Animator> anim;                   // the active model's animation controller
  rv::Ref<rv::CharacterController> controller;  // on the racer's object, found on creation
  Hero* currentHero = nullptr;  // a roster record (the roster never resizes its list)
  float speedModifier = 1.0f;
  bool pauseMovement = false;  // set while swinging
  rv::Ref<rv::GameObject> web;
  rv::Ref<rv::GameObject> laserLeft;
  rv::Ref<rv::GameObject> laserRight;
  float lastHeroChange = 0.0f;  // game time
  bool knockBack = false;
  bool shrinking = false;
  bool unshrinking = false;
  rv::Ref<SimpleAnimation> shrinkAnim;

  // Seconds of game time that must pass between two hero changes.
  static constexpr float kHeroChangeCooldown = 0.5f;
  static constexpr float kScaleAnimationTime = 0.25f;  // shrink, unshrink and the model pop-in
  static constexpr float kTurnTime = 1.0f;             // the end-of-race turn
  static constexpr float kSwingSnapTime = 0.2f;
  static constexpr float kLaserCutTime = 1.5f;
  static constexpr float kLaserHapticInterval = 0.1f;
  static constexpr float kRunAgainAfterSmash = 1.0f;  // real seconds
  // The head is held this far below the water object's origin.
  static constexpr float kHeadBelowWater = 0.3f;
  // Fraction of the height gap closed per second while holding a height.
  static constexpr float kHeightApproachRate = 5.0f;

  // Creation: finds the mover and the models, subscribes to the level events.
  void Awake() override;
  // Before the first frame: every racer starts as FLASH; shows its model.
  void Start() override;
  // Unsubscribes from the level events.
  void OnDestroy() override;
  // Every rendered frame: forward running and the vertical mode (game frame time).
  void Update() override;

  // Reported on every physics step while the racer is inside an obstacle's volume.
  virtual void OnReachObstacle(rv::GameObject& obstacle, SuperPower powerToOvercome);
  // The racer left the volume, or the obstacle was overcome and releases it.
  virtual void OnLeaveObstacle(rv::GameObject& obstacle, SuperPower powerToOvercome);
  // A knock-back starts. Here: a light pulse for the player's racer.
  virtual void OnKnockedBack(SuperPower powerToOvercome);
  // Switches hero; a refused request does nothing and reports nothing. callEvent raises
  // onPlayerChangeHero, for the player's racer only.
  virtual void ChangeHero(HeroType type, bool callEvent);

  // No cut in progress and more than 0.5 s of game time since the last change.
  bool allowHeroChange() const;
  bool HasSuperpower(SuperPower power) const;
  // Pushes the racer back along -x by speed per second for `time` game seconds; ignored while one
  // is running.
  void KnockBack(SuperPower powerToOvercome, float speed, float time);
  void Teleport(const glm::vec3& position);
  void PlaySmashAnimation();
  // Final: the model's rigid bodies fly off as debris.
  void Ragdoll();
  void Shrink();
  void Unshrink();

  void OnLevelBegin();
  void OnLevelComplete(LevelCompleteState state);

 protected:
  // Moves through the mover (or the transform, for a racer built without one).
  rv::CollisionFlags MoveBy(const glm::vec3& motion);
  // Plays the state on `anim` unless it is already running there (reports arrive on every
  // physics step, and restarting each step would freeze the clip on its first frame).
  void PlayState(std::string_view state);

 private:
  // The level loop's roster entry of that type, or null.
  static Hero* LevelHero(HeroType type);
  void Hover(bool touchedSides);
  void HoldHeight(float height);
  void ReactWithPower(rv::GameObject& obstacle, SuperPower power);
  void ReactWithoutPower(rv::GameObject& obstacle, SuperPower power);
  void HoldHeadUnderWater(const rv::GameObject& water);
  void StartSwing(rv::GameObject& obstacle);
  void LeaveSwing();
  void StartLaserCut(rv::GameObject& obstacle);
  rv::Ref<rv::GameObject> CreateBeam(rv::GameObject& obstacle, const char* name,
                                     const rv::Ref<rv::GameObject>& eye);
  void FinishLaserCut(const rv::Ref<rv::GameObject>& spark);
  void DestroyLasers();
  void TakeHeightFromSegment(const rv::GameObject& obstacle);
  void PopIn(rv::GameObject& model);
  void AnimateScale(float to, bool shrinkingUp);
  void FindActiveAnimator();
  void FaceAlong(const glm::vec3& direction);
  // Writes a scene-data error once per obstacle.
  void ReportMissing(const rv::GameObject& obstacle, std::string_view component);

  rv::Subscription onLevelBegin_;
  rv::Subscription onLevelComplete_;
  rv::Ref<SimpleAnimation> unshrinkAnim_;
  rv::Ref<SimpleAnimation> popInAnim_;
  rv::Ref<rv::GameObject> popInModel_;
  // Each model's scale before its first pop-in, so a pop-in interrupted by another change never
  // leaves a partial scale behind as the model's size.
  std::vector<std::pair<rv::Handle, glm::vec3>> restScales_;
  std::vector<rv::Handle> reportedObstacles_;
  std::uint32_t cutSerial_ = 0;  // tells a running laser sweep whether it is still this racer's
};

}  // namespace game
