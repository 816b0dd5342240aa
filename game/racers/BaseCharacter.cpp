/*
 * Moves a racer along +x and adapts it to obstacles. Update reads shared fields (isMoving,
 * pauseMovement, speedModifier, useGravity, targetHeight) that the obstacle reports write:
 * OnReachObstacle branches on whether the current hero has the power, and OnLeaveObstacle brings
 * the running state back. ChangeHero swaps hero, model and animator together, and the next report
 * then reacts with the new hero's powers. Timed effects run as SimpleAnimation callbacks that hold
 * a Ref to the racer and look it up again on each call, because the racer may be gone by then.
 */
#include "game/racers/BaseCharacter.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "framework/utility/CInvoker.h"
#include "game/core/HapticUtil.h"
#include "game/heroes/EnumHelper.h"
#include "game/heroes/Laser.h"
#include "game/heroes/RizuvIzerModel.h"
#include "game/heroes/Web.h"
#include "game/heroes/WebBlack.h"
#include "game/racers/ICutTarget.h"
#include "game/racers/ILevelLoop.h"
#include "game/racers/ISmashTarget.h"
#include "game/racers/ISwingTarget.h"
#include "game/racers/ObstacleUtil.h"
#include "game/track/SimpleTrackSegment.h"
#include "game/track/SimpleVectorPath.h"
#include "platform/android/Haptics.h"
#include "platform/engine/Console.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Sound.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

namespace {

constexpr glm::vec3 kForward{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kBack{-1.0f, 0.0f, 0.0f};

// Racer speeds at the obstacles, as multiples of the hero's speed.
constexpr float kSwimSpeed = 2.0f;
constexpr float kWadeSpeed = 0.5f;
constexpr float kFlashWadeSpeed = 0.25f;
constexpr float kFlySpeed = 2.0f;
constexpr float kIceSlideSpeed = 4.0f;

// What a ragdoll's pieces are given.
constexpr glm::vec3 kRagdollVelocity{-4.0f, 3.0f, 0.0f};
constexpr float kRagdollSpin = 10.0f;

float Height(const rv::GameObject& object) { return object.transform().position().y; }

}  // namespace

BaseCharacter::BaseCharacter() : rv::Component(rv::kUpdate) {}

void BaseCharacter::Awake() {
  controller =
      rv::Ref<rv::CharacterController>(gameObject().GetComponent<rv::CharacterController>());
  models = rv::Ref<RizuvIzerModel>(gameObject().GetComponent<RizuvIzerModel>());
  restScales_.reserve(kHeroTypeCount);  // one per model shown: hero changes then allocate nothing
  // The subscriptions live in this component and end with it.
  onLevelBegin_ = GameEvents::onLevelBegin.Subscribe([this] { OnLevelBegin(); });
  onLevelComplete_ = GameEvents::onLevelComplete.Subscribe(
      [this](LevelCompleteState state) { OnLevelComplete(state); });
}

void BaseCharacter::Start() {
  if (Hero* flash = LevelHero(HeroType::FLASH)) {
    currentHero = flash;
  } else {
    rv::Console::Error("The roster has no FLASH hero: the racer keeps its hero", &gameObject());
  }
  if (RizuvIzerModel* looks = models.get(); looks != nullptr && currentHero != nullptr) {
    looks->ShowModel(currentHero->type);
    looks->SetParticleForObstacle(SuperPower{}, false, false);
  }
  // Must follow ShowModel: only an active animator is taken, so the model has to be showing first.
  FindActiveAnimator();
}

void BaseCharacter::OnDestroy() {
  onLevelBegin_.Reset();
  onLevelComplete_.Reset();
}

void BaseCharacter::Update() {
  // Climbing clears isMoving and swinging sets pauseMovement: both carry the racer by other means,
  // and this gate keeps the forward run and gravity from adding to that.
  if (!isMoving || isDead || knockBack || pauseMovement || currentHero == nullptr) return;
  const float dt = world().time().deltaTime();
  // A hero of speed 5 with modifier 2 covers 0.2 units in a frame of 0.02 s. What this forward
  // move touches decides below whether Hover may change the height.
  const rv::CollisionFlags touched = MoveBy(kForward * currentHero->speed * speedModifier * dt);
  // Hovering comes before gravity: in this branch useGravity is not looked at.
  if (HasSuperpower(SuperPower::FLY | SuperPower::FREEZE)) {
    Hover(rv::HasAny(touched, rv::CollisionFlags::Sides));
  } else if (useGravity) {
    // gravity is used as a velocity: it is multiplied by the frame time once, so the fall does not
    // speed up, and the value must be negative to move down.
    MoveBy(kUp * gravity * dt);
  } else {
    HoldHeight(targetHeight);
  }
}

// Needs a current hero, which Update has checked. The ray starts flyHeight above the racer and
// reaches flyHeight below it. With flyHeight 3 and the racer at y 5 it covers y 8 to 2; ground at
// 2.5 gives a target of 5.5. With no hit the target is flyHeight itself, as a world height.
void BaseCharacter::Hover(bool touchedSides) {
  const float flyHeight = currentHero->flyHeight;
  float target = flyHeight;
  const glm::vec3 origin = transform().position() + kUp * flyHeight;
  const std::uint32_t ground = rv::Physics::GetMask({"World", "FlyFloor"});
  if (auto hit = rv::Physics::Of(world()).Raycast(origin, kDown, 2.0f * flyHeight, ground)) {
    target += hit->point.y;
  }
  // Pressed against something at its side, the racer keeps its height for this frame.
  if (touchedSides) return;
  HoldHeight(target);
}

// Closes a share of the gap on each call, dt times kHeightApproachRate, so the approach slows as
// the gap shrinks. From y 5 to height 3 the factor along kDown is 2; from below the target it
// turns negative and the racer rises.
void BaseCharacter::HoldHeight(float height) {
  const float dt = world().time().deltaTime();
  MoveBy(kDown * (transform().position().y - height) * dt * kHeightApproachRate);
}

// The controller moves the racer and tells what it touched. Without one the position is simply
// written and None comes back, so Hover then has no reason to hold back.
rv::CollisionFlags BaseCharacter::MoveBy(const glm::vec3& motion) {
  if (rv::CharacterController* mover = controller.get()) return mover->Move(motion);
  transform().SetPosition(transform().position() + motion);
  return rv::CollisionFlags::None;
}

Hero* BaseCharacter::LevelHero(HeroType type) {
  const ILevelLoop* loop = ILevelLoop::Current();
  return loop != nullptr ? loop->LevelHero(type) : nullptr;
}

// The cooldown must be exceeded: a change exactly kHeroChangeCooldown after the last one is still
// refused.
bool BaseCharacter::allowHeroChange() const {
  return !isCutting && world().time().time() - lastHeroChange > kHeroChangeCooldown;
}

bool BaseCharacter::HasSuperpower(SuperPower power) const {
  return currentHero != nullptr && EnumHelper::HasFlag(currentHero->superPowers, power);
}

// ---------------------------------------------------------------------------------------------
// Obstacles

void BaseCharacter::OnReachObstacle(rv::GameObject& obstacle, SuperPower powerToOvercome) {
  // Volumes report on every physics step, so the reactions have to bear repeating: PlayState
  // leaves a running state alone, StartSwing returns while pauseMovement is set, and StartLaserCut
  // begins no second cut while laserLeft exists.
  if (RizuvIzerModel* looks = models.get()) {
    looks->SetParticleForObstacle(powerToOvercome, false, false);
  }
  if (HasSuperpower(powerToOvercome)) {
    ReactWithPower(obstacle, powerToOvercome);
  } else {
    ReactWithoutPower(obstacle, powerToOvercome);
  }
  // Done for swimmers and waders alike, since both are held with the head under the surface.
  if (powerToOvercome == SuperPower::SWIM) {
    if (!isAI) rv::PlaySound(world(), rv::SoundShape::Splash);
    HoldHeadUnderWater(obstacle);
  }
}

void BaseCharacter::ReactWithPower(rv::GameObject& obstacle, SuperPower power) {
  switch (power) {
    case SuperPower::SMASH:
      if (auto* wall = obstacle.GetComponent<ISmashTarget>()) {
        if (!isAI) {
          HapticUtil::Haptic(rv::HapticKind::MediumImpact);
          rv::PlaySound(world(), rv::SoundShape::Crunch);
        }
        // The wall releases the racer inside this call, so the leave report may already have reset
        // speed and height when it returns.
        wall->Smash(*this);
      } else {
        ReportMissing(obstacle, "SmashObstacle");
      }
      break;
    case SuperPower::SWIM:
      PlayState("Swimming");
      speedModifier = kSwimSpeed;
      break;
    case SuperPower::FLY:
      useGravity = false;
      speedModifier = kFlySpeed;
      break;
    case SuperPower::CLIMB:
      // Stops Update, so the forward run and gravity are off until OnLeaveObstacle sets isMoving
      // again; the climb itself is the MoveBy below.
      isMoving = false;
      // Reset before the move that multiplies by it, or a modifier left by another obstacle would
      // scale the climb.
      speedModifier = 1.0f;
      // Called once per physics step: the racer climbs at its hero's speed.
      MoveBy(kUp * speedModifier * currentHero->speed * world().time().deltaTime());
      PlayState("Climbing");
      break;
    case SuperPower::SWING:
      StartSwing(obstacle);
      break;
    case SuperPower::SHRINK:
      ObstacleUtil::SetLayer(gameObject(), "PlayerNoCollide");
      break;
    case SuperPower::FREEZE:
      PlayState("Ice Slide");
      useGravity = false;
      speedModifier = kIceSlideSpeed;
      break;
    case SuperPower::LASER:
      StartLaserCut(obstacle);
      break;
    default:
      break;
  }
}

void BaseCharacter::ReactWithoutPower(rv::GameObject& obstacle, SuperPower power) {
  switch (power) {
    case SuperPower::SMASH:
      if (auto* wall = obstacle.GetComponent<ISmashTarget>()) {
        wall->CannotSmash(*this);
      } else {
        ReportMissing(obstacle, "SmashObstacle");
      }
      break;
    case SuperPower::SWIM:
      if (!HasSuperpower(SuperPower::FLY)) PlayState("Treading Water");
      if (RizuvIzerModel* looks = models.get()) {
        looks->SetParticleForObstacle(SuperPower::SWIM, false, true);
      }
      speedModifier = currentHero != nullptr && currentHero->type == HeroType::FLASH
                          ? kFlashWadeSpeed
                          : kWadeSpeed;
      break;
    case SuperPower::FLY:
    case SuperPower::FREEZE:
      // Update now applies gravity instead of holding targetHeight, unless the hero hovers.
      useGravity = true;
      speedModifier = 1.0f;
      break;
    case SuperPower::CLIMB:
      speedModifier = 1.0f;
      break;
    case SuperPower::SWING:
      // Reached when a hero change in mid-swing took the power away: without this the racer would
      // stay attached to the swing with Update paused.
      LeaveSwing();
      useGravity = true;
      speedModifier = 1.0f;
      break;
    case SuperPower::SHRINK:
      // Takes back the PlayerNoCollide layer from a racer that lost SHRINK inside the volume.
      ObstacleUtil::SetLayer(gameObject(), "Player");
      break;
    case SuperPower::LASER:
      speedModifier = 1.0f;
      if (auto* metal = obstacle.GetComponent<ICutTarget>()) {
        metal->CannotKill(*this);
      } else {
        ReportMissing(obstacle, "MetalObstacle");
      }
      break;
    default:
      break;
  }
}

// Solves for the root height that puts the head kHeadBelowWater under the surface. With water at y
// 10 and the head 1.5 above the root, the root goes to 8.5 minus kHeadBelowWater. The offset is
// measured again on each report, so it follows a head that the animation moves. Without a head
// object the root itself is held at that depth. Update uses the result only when neither hovering
// nor gravity applies.
void BaseCharacter::HoldHeadUnderWater(const rv::GameObject& water) {
  float headAboveRoot = 0.0f;
  if (const RizuvIzerModel* looks = models.get()) {
    const HeroModel* active = looks->activeModel();
    if (active != nullptr && active->head) {
      headAboveRoot = Height(*active->head) - transform().position().y;
    }
  }
  targetHeight = Height(water) - kHeadBelowWater - headAboveRoot;
}

void BaseCharacter::OnLeaveObstacle(rv::GameObject& obstacle, SuperPower powerToOvercome) {
  // Late releases after the end of the race must not restart the running animation.
  if (hasEnded) return;
  rv::Console::Info("Left Obstacle", &gameObject());
  speedModifier = 1.0f;
  // Replaces a height set by water, which Update would otherwise go on holding after the racer has
  // left it.
  TakeHeightFromSegment(obstacle);
  // The delay leaves the smash state on screen; running at once would replace it. The checks are
  // made again in the callback because the race may end or the racer vanish while it waits.
  if (powerToOvercome == SuperPower::SMASH) {
    Halvora::Utility::CInvoker::InvokeDelayed(
        [self = rv::Ref<BaseCharacter>(this)] {
          BaseCharacter* racer = self.get();
          if (racer == nullptr || racer->hasEnded || racer->currentHero == nullptr) return;
          racer->PlayState(racer->currentHero->animMovement);
        },
        kRunAgainAfterSmash);
  } else if (currentHero != nullptr) {
    PlayState(currentHero->animMovement);
  }
  if (RizuvIzerModel* looks = models.get())
    looks->SetParticleForObstacle(SuperPower{}, false, false);
  switch (powerToOvercome) {
    case SuperPower::FLY:
      // With gravity off, Update eases a racer that does not hover to the height just taken from
      // the segment.
      useGravity = false;
      break;
    case SuperPower::CLIMB:
      isMoving = true;
      break;
    case SuperPower::SWING:
      LeaveSwing();
      useGravity = false;
      break;
    case SuperPower::SHRINK:
      ObstacleUtil::SetLayer(gameObject(), "Player");
      break;
    case SuperPower::LASER:
      DestroyLasers();
      break;
    default:
      break;
  }
}

void BaseCharacter::TakeHeightFromSegment(const rv::GameObject& obstacle) {
  const auto* segment = obstacle.GetComponentInParent<SimpleTrackSegment>(true);
  if (segment == nullptr || !segment->endPoint) {
    rv::Console::Warning("Obstacle '" + obstacle.name() +
                             "' lies in no track segment with an endPoint: the racer keeps its "
                             "ground height",
                         &gameObject());
    return;
  }
  targetHeight = Height(*segment->endPoint);
}

// The same gap is met again on every physics step, so an obstacle is logged once. The handle alone
// is the key: a second missing component on the same object adds no message.
void BaseCharacter::ReportMissing(const rv::GameObject& obstacle, std::string_view component) {
  if (std::find(reportedObstacles_.begin(), reportedObstacles_.end(), obstacle.handle()) !=
      reportedObstacles_.end()) {
    return;
  }
  reportedObstacles_.push_back(obstacle.handle());
  rv::Console::Error("Obstacle '" + obstacle.name() + "' has no " + std::string(component) +
                         ": give the obstacle object the component its volume reports for",
                     &obstacle);
}

// ---------------------------------------------------------------------------------------------
// Swing

void BaseCharacter::StartSwing(rv::GameObject& obstacle) {
  if (pauseMovement) return;  // the swing is running
  auto* swing = obstacle.GetComponent<ISwingTarget>();
  if (swing == nullptr) {
    ReportMissing(obstacle, "SwingObstacle");
    return;
  }
  // The flag does three jobs: it stops Update, turns away later reports of this swing, and keeps
  // the snap below running until LeaveSwing clears it.
  pauseMovement = true;
  swing->StartSwingAnimation();
  if (rv::GameObject* rider = swing->swingRider()) transform().SetParent(&rider->transform(), true);
  if (!isAI) HapticUtil::Haptic(rv::HapticKind::MediumImpact);

  // Read after SetParent, so the start is relative to the swing's moving node when there is one.
  // Halfway through, a start of (2, -1, 3) has become (1, -0.5, 3): x and y go to zero and z is
  // kept.
  const glm::vec3 from = transform().localPosition();
  SimpleAnimation::AnimateLinear(
      kSwingSnapTime,
      [self = rv::Ref<BaseCharacter>(this), from](float progress) {
        BaseCharacter* racer = self.get();
        // After the release the racer has no parent, and going on would pull it towards x 0 and y
        // 0 of the world.
        if (racer == nullptr || !racer->pauseMovement) return;  // gone or already released
        const glm::vec3 onLine{0.0f, 0.0f, from.z};
        racer->transform().SetLocalPosition(from + (onLine - from) * progress);
      },
      nullptr);

  if (web) return;
  const rv::GameObject* anchor = swing->webAnchor();
  const glm::vec3 sticky =
      anchor != nullptr ? anchor->transform().position() : obstacle.transform().position();
  rv::GameObject& line = world().CreateGameObject("Web", &obstacle.transform());
  line.AddComponent<rv::LineRenderer>();
  Web& strand = currentHero != nullptr && currentHero->type == HeroType::CATWOMAN
                    ? static_cast<Web&>(line.AddComponent<WebBlack>())
                    : line.AddComponent<Web>();
  if (const RizuvIzerModel* looks = models.get(); looks != nullptr && looks->activeModel()) {
    strand.point1 = looks->activeModel()->leftHand;
  }
  // Takes z from the racer, so this end of the web lies at the racer's depth and not at the
  // anchor's.
  strand.point2 = {sticky.x, sticky.y, transform().position().z};
  web = rv::Ref<rv::GameObject>(line);
  PlayState("Swinging");
}

// Also called on each report for a racer without SWING, so it has to work when there is neither a
// web nor a parent.
void BaseCharacter::LeaveSwing() {
  transform().SetParent(nullptr, true);
  FaceAlong(kBack);
  if (rv::GameObject* strand = web.get()) world().Destroy(*strand);
  web = nullptr;
  pauseMovement = false;
}

void BaseCharacter::FaceAlong(const glm::vec3& direction) {
  transform().SetRotation(rv::LookRotation(direction));
}

// ---------------------------------------------------------------------------------------------
// Laser

void BaseCharacter::StartLaserCut(rv::GameObject& obstacle) {
  auto* metal = obstacle.GetComponent<ICutTarget>();
  if (metal == nullptr) {
    ReportMissing(obstacle, "MetalObstacle");
    return;
  }
  const RizuvIzerModel* looks = models.get();
  const HeroModel* active = looks != nullptr ? looks->activeModel() : nullptr;
  // An existing left beam marks a running cut, so repeated reports pass over this block.
  if (!laserLeft) {
    isCutting = true;
    laserLeft =
        CreateBeam(obstacle, "LaserL", active ? active->leftEye : rv::Ref<rv::GameObject>());
    rv::Ref<rv::GameObject> spark;
    if (laserSparkObject != nullptr) spark = rv::Instantiate(world(), *laserSparkObject);
    rv::Ref<SimpleVectorPath> path = metal->cutPath();
    // A missing path gives length 0, and the first callback then ends the cut.
    const float length = path ? path->totalLength() : 0.0f;
    // Numbers the cut so that an old callback can tell it was replaced: once a second cut makes
    // cutSerial_ 2, the callback holding 1 removes its own spark and leaves the beams and
    // isCutting to the newer cut.
    const std::uint32_t serial = ++cutSerial_;
    SimpleAnimation::AnimateLinear(
        kLaserCutTime,
        [self = rv::Ref<BaseCharacter>(this), path, length, spark, serial](float progress) {
          BaseCharacter* racer = self.get();
          const bool current = racer != nullptr && racer->cutSerial_ == serial;
          SimpleVectorPath* cut = path.get();
          if (!current || cut == nullptr) {
            // The racer or the obstacle is gone (or a later cut took over): clear what is left.
            if (rv::GameObject* leftover = spark.get()) leftover->world().Destroy(*leftover);
            if (current) racer->FinishLaserCut(spark);
            return;
          }
          // progress is a share of the path: at 0.25 of a path 8 long, the spark and the far ends
          // of both beams are at distance 2.
          const glm::vec3 point = cut->GetPosition(length * progress);
          if (rv::GameObject* glow = spark.get()) glow->transform().SetPosition(point);
          for (const rv::Ref<rv::GameObject>& beam : {racer->laserLeft, racer->laserRight}) {
            if (auto* laser = beam ? beam->GetComponent<Laser>() : nullptr) laser->point2 = point;
          }
          HapticUtil::LimitedHaptic(kLaserHapticInterval, rv::HapticKind::MediumImpact);
          if (progress >= 1.0f) racer->FinishLaserCut(spark);
        },
        nullptr);
    speedModifier = 0.0f;  // the racer stands while it cuts
    PlayState("LaserBlast");
    // Split is given the same duration as the beam sweep, so the two run over the same span.
    metal->Split(*this, kLaserCutTime);
  }
  if (!laserRight) {
    laserRight =
        CreateBeam(obstacle, "LaserR", active ? active->rightEye : rv::Ref<rv::GameObject>());
  }
}

// point1 refers to the eye object, while point2 is a plain position: first the eye's own, later
// moved along the path by the cut callback. With no eye, the racer's position serves as the first
// point2.
rv::Ref<rv::GameObject> BaseCharacter::CreateBeam(rv::GameObject& obstacle, const char* name,
                                                  const rv::Ref<rv::GameObject>& eye) {
  rv::GameObject& beam = world().CreateGameObject(name, &obstacle.transform());
  beam.AddComponent<rv::LineRenderer>();
  auto& laser = beam.AddComponent<Laser>();
  laser.point1 = eye;
  laser.point2 = eye ? eye->transform().position() : transform().position();
  return beam;
}

// Leaves speedModifier at 0: the racer stands until a later report, normally the leave, sets it
// again.
void BaseCharacter::FinishLaserCut(const rv::Ref<rv::GameObject>& spark) {
  DestroyLasers();
  if (rv::GameObject* glow = spark.get()) world().Destroy(*glow);
  isCutting = false;
}

void BaseCharacter::DestroyLasers() {
  if (rv::GameObject* beam = laserLeft.get()) world().Destroy(*beam);
  if (rv::GameObject* beam = laserRight.get()) world().Destroy(*beam);
  // An empty laserLeft is what lets StartLaserCut begin another cut.
  laserLeft = nullptr;
  laserRight = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Hero changes

void BaseCharacter::ChangeHero(HeroType type, bool callEvent) {
  // Each refusal below comes before the first change of state, so a refused call leaves hero,
  // cooldown and model as they were.
  if (isDead || hasEnded) return;
  if (currentHero != nullptr && currentHero->type == type) return;
  const ILevelLoop* loop = ILevelLoop::Current();
  const bool onboarding = loop != nullptr && loop->onboardingUnderWay();
  // Onboarding gets past both parts of allowHeroChange, the cooldown and the block while cutting.
  if (!allowHeroChange() && !onboarding) return;
  Hero* hero = LevelHero(type);
  if (hero == nullptr) {
    rv::Console::Error("The roster has no hero " + HeroTypeName(type) + ": the change is refused",
                       &gameObject());
    return;
  }
  // A change made while the game is paused (the onboarding stop) starts no cooldown.
  if (world().time().timeScale() > 0.0f) lastHeroChange = world().time().time();
  if (isSmall) {
    Unshrink();
    isSmall = false;
  }
  currentHero = hero;
  if (HasSuperpower(SuperPower::SHRINK) && !isSmall) {
    Shrink();
    isSmall = true;
  }
  if (RizuvIzerModel* looks = models.get()) {
    if (rv::GameObject* model = looks->ShowModel(type)) PopIn(*model);
    looks->SetParticleForObstacle(SuperPower{}, true, false);
  }
  // The order matters: the new model's animator is active only once ShowModel has run, and
  // PlayState works on the animator found here.
  FindActiveAnimator();
  PlayState(currentHero->animMovement);
  if (rv::ParticleSystem* swap = characterSwapParticles.get()) swap->Play(true);
  if (!isAI) rv::PlaySound(world(), rv::SoundShape::RisingSweep);
  if (!isAI && callEvent) GameEvents::EnterPlayerChangeHero(*currentHero);
  // The web was tied to the left hand of the model that has just been replaced.
  if (rv::GameObject* strand = web.get()) world().Destroy(*strand);
  web = nullptr;
}

void BaseCharacter::PopIn(rv::GameObject& model) {
  // A pop-in still running on the previous model ends at that model's rest scale.
  if (SimpleAnimation* running = popInAnim_.get()) running->Stop();
  // Remembers a model's scale from its first pop-in. Read later it could be a value caught in
  // mid-animation: a model of scale 1 swapped away at progress 0.3 stands at 0.3, yet the stored 1
  // still comes back.
  auto restOf = [this](const rv::GameObject& object) {
    for (const auto& [handle, scale] : restScales_) {
      if (handle == object.handle()) return scale;
    }
    restScales_.emplace_back(object.handle(), object.transform().localScale());
    return object.transform().localScale();
  };
  if (rv::GameObject* previous = popInModel_.get())
    previous->transform().SetLocalScale(restOf(*previous));
  // Taken before the scale is set to zero, or zero would be stored as the rest scale.
  const glm::vec3 rest = restOf(model);
  popInModel_ = rv::Ref<rv::GameObject>(model);
  model.transform().SetLocalScale(glm::vec3(0.0f));
  popInAnim_ = SimpleAnimation::AnimateLinear(
      kScaleAnimationTime,
      [target = rv::Ref<rv::GameObject>(model), rest](float progress) {
        if (rv::GameObject* shown = target.get()) shown->transform().SetLocalScale(rest * progress);
      },
      nullptr);
}

void BaseCharacter::FindActiveAnimator() {
  rv::Animator* found = nullptr;
  // The first active animator wins; with none, anim ends up empty and PlayState does nothing.
  gameObject().ForEachComponentInChildren<rv::Animator>(false, [&](rv::Animator& candidate) {
    if (found == nullptr && candidate.isActiveAndEnabled()) found = &candidate;
  });
  anim = rv::Ref<rv::Animator>(found);
}

void BaseCharacter::PlayState(std::string_view state) {
  rv::Animator* animator = anim.get();
  if (animator == nullptr) return;
  // Obstacle reports ask for the same state again and again. A looping state or one still in
  // progress is left to run; a finished one-shot, at normalized time 1 or more, starts over. A
  // state the controller does not list counts as not looping.
  if (animator->IsInState(state)) {
    const int index = animator->controller.FindState(state);
    const bool looping = index >= 0 && animator->controller.states[index].loop;
    if (looping || animator->normalizedTime() < 1.0f) return;
  }
  animator->Play(state);
}

// ---------------------------------------------------------------------------------------------
// Scale

void BaseCharacter::Shrink() {
  // A flag whose animation vanished without completing (its object was destroyed) is stale.
  if (shrinking && !shrinkAnim) shrinking = false;
  // AnimateScale writes the same value to all three axes, so x is enough to compare.
  if (shrinking || transform().localScale().x <= shrinkSize) return;
  // Both animations write the local scale, so the growing one has to stop before the shrinking one
  // starts.
  if (SimpleAnimation* growing = unshrinkAnim_.get()) growing->Stop();
  unshrinking = false;
  shrinking = true;
  AnimateScale(shrinkSize, true);
}

void BaseCharacter::Unshrink() {
  if (unshrinking && !unshrinkAnim_) unshrinking = false;
  if (unshrinking) return;
  // A stopped animation never completes, so its flag is cleared here.
  if (SimpleAnimation* running = shrinkAnim.get()) running->Stop();
  shrinking = false;
  // Checked after the stop, so a shrink cut short at 0.6 grows back from there, while a racer
  // already at full size starts no animation.
  if (transform().localScale().x >= 1.0f) return;
  unshrinking = true;
  AnimateScale(1.0f, false);
}

void BaseCharacter::AnimateScale(float to, bool shrinkingDown) {
  // From the current scale: the same as the full range unless another change cut in.
  const float from = transform().localScale().x;
  auto self = rv::Ref<BaseCharacter>(this);
  rv::Ref<SimpleAnimation> animation = SimpleAnimation::AnimateLinear(
      kScaleAnimationTime,
      [self, from, to](float progress) {
        if (BaseCharacter* racer = self.get()) {
          // Going from 0.6 to 1, progress 0.5 gives 0.8.
          racer->transform().SetLocalScale(glm::vec3(from + (to - from) * progress));
        }
      },
      [self, shrinkingDown] {
        BaseCharacter* racer = self.get();
        if (racer == nullptr) return;
        (shrinkingDown ? racer->shrinking : racer->unshrinking) = false;
      });
  if (shrinkingDown) {
    shrinkAnim = animation;
  } else {
    unshrinkAnim_ = animation;
  }
}

// ---------------------------------------------------------------------------------------------
// Knock-back, placement, end of life

void BaseCharacter::KnockBack(SuperPower powerToOvercome, float speed, float time) {
  // One knock-back at a time: a second call is dropped, with its speed and time, until the first
  // completes. The flag also stops Update, so the forward run does not work against the push.
  if (knockBack) return;
  knockBack = true;
  OnKnockedBack(powerToOvercome);
  auto self = rv::Ref<BaseCharacter>(this);
  SimpleAnimation::AnimateLinear(
      time,
      [self, speed](float) {
        if (BaseCharacter* racer = self.get()) {
          // Speed 6 in a frame of 0.02 s moves the racer 0.12 back. The progress value is not
          // needed, as the step comes from the frame time.
          racer->MoveBy(kBack * speed * racer->world().time().deltaTime());
        }
      },
      [self] {
        if (BaseCharacter* racer = self.get()) racer->knockBack = false;
      });
}

void BaseCharacter::OnKnockedBack(SuperPower powerToOvercome) {
  (void)powerToOvercome;
  if (!isAI) HapticUtil::Haptic(rv::HapticKind::LightImpact);
}

void BaseCharacter::Teleport(const glm::vec3& position) {
  rv::CharacterController* mover = controller.get();
  // Off while the position is written, so the jump is a plain placement and not a move for the
  // controller to resolve.
  if (mover != nullptr) mover->SetEnabled(false);
  transform().SetPosition(position);
  if (mover != nullptr) mover->SetEnabled(true);
}

void BaseCharacter::PlaySmashAnimation() { PlayState("Smash"); }

void BaseCharacter::Ragdoll() {
  // Ends Update and hero changes for this racer. Controller and animator go off as well, since
  // they would work against the bodies that now move the pieces.
  isDead = true;
  if (rv::CharacterController* mover = controller.get()) mover->SetEnabled(false);
  if (rv::Animator* animator = anim.get()) animator->SetEnabled(false);
  for (rv::Rigidbody* body : gameObject().GetComponentsInChildren<rv::Rigidbody>(true)) {
    body->isKinematic = false;
    ObstacleUtil::SetLayer(body->gameObject(), "Debris");
    body->velocity = kRagdollVelocity;
    // A random direction of length 1 times kRagdollSpin: the pieces spin equally fast, but about
    // different axes.
    body->angularVelocity = rv::Random::Shared().OnUnitSphere() * kRagdollSpin;
  }
}

// ---------------------------------------------------------------------------------------------
// Level events

void BaseCharacter::OnLevelBegin() {
  isMoving = true;
  if (currentHero != nullptr) PlayState(currentHero->animMovement);
}

void BaseCharacter::OnLevelComplete(LevelCompleteState state) {
  isMoving = false;
  // From here on ChangeHero and OnLeaveObstacle return at once, so neither replaces the final
  // animation.
  hasEnded = true;
  if (RizuvIzerModel* looks = models.get())
    looks->SetParticleForObstacle(SuperPower{}, false, true);
  const glm::quat target = rv::QuatFromEuler({0.0f, 90.0f, 0.0f});  // facing +x
  SimpleAnimation::AnimateLinear(
      kTurnTime,
      [self = rv::Ref<BaseCharacter>(this), target](float progress) {
        if (BaseCharacter* racer = self.get()) {
          // Turns from the current rotation, not from the one at the start, so much of the turn
          // comes early: 90 degrees away, progress 0.5 leaves 45 and 0.75 then leaves 11.25.
          // Progress 1 lands on the target.
          racer->transform().SetRotation(
              glm::slerp(racer->transform().rotation(), target, progress));
        }
      },
      nullptr);
  // The state names the winner, so one value reads differently for the two sides: AI_WINS is
  // Victory for an AI racer and Defeat for the player. Any state other than the racer's own win
  // plays Defeat.
  const bool won =
      isAI ? state == LevelCompleteState::AI_WINS : state == LevelCompleteState::PLAYER_WINS;
  PlayState(won ? "Victory" : "Defeat");
}

}  // namespace game
