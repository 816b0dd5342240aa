/*
 * Holds a body still until a racer smashes it, then throws it as debris. While a racer touches the
 * trigger it gets reach reports; Smash and the trigger exit both answer with a leave report
 * through ReleaseRacer. Awake has to find the body before Smash can throw it, and once smashed is
 * set the reach reports stop.
 */
#include "game/obstacles/SmashObstacle.h"

#include "game/core/HapticUtil.h"
#include "game/racers/BaseCharacter.h"
#include "game/racers/ObstacleUtil.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Random.h"

namespace game {

namespace {
constexpr float kSpin = 20.0f;
}

SmashObstacle::SmashObstacle() : SmashObstacle(rv::kNoHooks) {}

SmashObstacle::SmashObstacle(std::uint32_t hooks) : rv::Component(hooks) {}

const rv::GameObject& SmashObstacle::siteVolume() const {
  const rv::GameObject* trigger = triggerObject.get();
  // Falls back to the obstacle's own object when no trigger is set.
  return trigger != nullptr ? *trigger : gameObject();
}

void SmashObstacle::Awake() {
  body = rv::Ref<rv::Rigidbody>(gameObject().GetComponent<rv::Rigidbody>());
  // Kinematic, so that collisions cannot push the obstacle over before it is smashed.
  if (rv::Rigidbody* rigid = body.get()) rigid->isKinematic = true;
}

void SmashObstacle::OnTriggerStay(rv::Collider& other) {
  if (smashed) return;
  if (BaseCharacter* racer = ObstacleUtil::FindRacer(other)) {
    // Passes the obstacle itself, whereas ReleaseRacer passes the segment's object, so the two
    // reports cannot be paired by comparing objects.
    racer->OnReachObstacle(gameObject(), SuperPower::SMASH);
  }
}

void SmashObstacle::OnTriggerExit(rv::Collider& other) {
  if (BaseCharacter* racer = ObstacleUtil::FindRacer(other)) ReleaseRacer(*racer);
}

void SmashObstacle::OnCollisionEnter(const rv::Collision& collision) {
  (void)collision;
  if (playHaptics) HapticUtil::LimitedHaptic(kDebrisHapticInterval, rv::HapticKind::LightImpact);
}

void SmashObstacle::Smash(BaseCharacter& character) {
  ReleaseRacer(character);
  // A second racer reported in the same step is released too, but the wall flies only once.
  if (smashed) return;
  // Set before the throw, so that the first debris contacts already count. A wall smashed by an AI
  // racer does not turn haptics on.
  if (!ObstacleUtil::IsAI(character)) playHaptics = true;
  SwitchTriggerOff();
  ObstacleUtil::SetLayer(gameObject(), "Debris");
  if (rv::Rigidbody* rigid = body.get()) {
    rigid->isKinematic = false;
    rigid->AddForce({kDebrisForward, kDebrisUp, 0.0f}, rv::ForceMode::VelocityChange);
    // A unit vector times 20 gives a spin of fixed strength about a random axis.
    rigid->AddTorque(rv::Random::Shared().OnUnitSphere() * kSpin, rv::ForceMode::VelocityChange);
  }
  smashed = true;
}

void SmashObstacle::CannotSmash(BaseCharacter& character) { (void)character; }

std::optional<std::string> SmashObstacle::Validate() const {
  // Looks the body up afresh instead of reading the one Awake stores, so the check does not depend
  // on Awake having run.
  if (gameObject().GetComponent<rv::Rigidbody>() != nullptr) return std::nullopt;
  return "smash obstacle '" + gameObject().name() + "' needs a Rigidbody on its own object";
}

void SmashObstacle::ReleaseRacer(BaseCharacter& character) {
  character.OnLeaveObstacle(ObstacleUtil::SegmentObject(gameObject()), SuperPower::SMASH);
}

void SmashObstacle::SwitchTriggerOff() {
  if (rv::GameObject* trigger = triggerObject.get()) trigger->SetActive(false);
}

}  // namespace game
