/*
 * Builds the small world that racer tests run in. SetUp registers the layers, swaps in recording
 * haptics, fixes the random seed and fills the roster and floor; TearDown puts the earlier haptics
 * back. A test then picks the level's heroes with SetLevelHeroes, adds racers with Racer or
 * StartedRacer and moves time on with Seconds. Racers take their models from the roster, so heroes
 * must be in it before a racer is made.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GameEvents.h"
#include "game/core/GameLayers.h"
#include "game/core/HapticUtil.h"
#include "game/flow/GameManager.h"
#include "game/heroes/Hero.h"
#include "game/heroes/HeroModel.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/heroes/RizuvIzerModel.h"
#include "game/racers/AICharacter.h"
#include "game/racers/BaseCharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "game/track/SimpleTrackSegment.h"
#include "platform/android/Haptics.h"
#include "platform/engine/Animator.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/RecordingHaptics.h"
#include "tests/support/TestWorld.h"

namespace game::test {

using rv::test::RecordingHaptics;

// A race without a track: a roster of heroes (one per power), a level loop that holds it (both
// kept from starting, so no reset runs), a long box floor on "World" at height 0, and racers with
// a character mover and one model per hero. Time moves by hand in frames of 0.02 s.
class RacerFixture : public ::testing::Test {
 public:  // the table tests' rows reach the fixture from outside the class
  static constexpr float kDt = 0.02f;
  static constexpr float kHeadHeight = 1.6f;  // model head above the racer's origin

  void SetUp() override {
    // Layers come first because BuildFloor and Racer look them up by name in the same global
    // registry.
    GameLayers::Register(rv::TypeRegistry::Global());
    previousHaptics_ = rv::InstallHaptics(&haptics);
    // The generator is shared, so a fixed seed keeps a test's draws the same whatever ran before
    // it.
    rv::Random::Shared().InitState(1234);
    BuildRoster();
    BuildFloor();
  }
  // The recorder is a member of this fixture and dies with it, so it must not stay installed past
  // the test.
  void TearDown() override { rv::InstallHaptics(previousHaptics_); }

  static int Layer(const char* name) { return rv::TypeRegistry::Global().FindLayer(name); }

  void BuildRoster() {
    rv::GameObject& object = w->CreateGameObject("GameManager");
    roster = &object.AddComponent<RizuvIzerManager>();
    roster->SetEnabled(false);  // no level choice of its own: tests set heroesForLevel
    loop = &object.AddComponent<GameManager>();
    loop->SetEnabled(false);  // no reset: tests place their racers themselves
    loop->heroManager = rv::Ref<RizuvIzerManager>(roster);
    // SWIM and SWING have two heroes each, so a test can change hero without changing power.
    const std::vector<std::pair<HeroType, SuperPower>> heroes = {
        {HeroType::FLASH, SuperPower{}},
        {HeroType::AQUAMAN, SuperPower::SWIM},
        {HeroType::SHARKBOY, SuperPower::SWIM},
        {HeroType::SUPERMAN, SuperPower::FLY},
        {HeroType::DAZU, SuperPower::CLIMB},
        {HeroType::SPIDERMAN, SuperPower::SWING},
        {HeroType::CATWOMAN, SuperPower::SWING},
        {HeroType::THING, SuperPower::SMASH},
        {HeroType::ANTMAN, SuperPower::SHRINK},
        {HeroType::FROZONE, SuperPower::FREEZE},
        {HeroType::CYCLOPS, SuperPower::LASER},
        {HeroType::CAPTAINAMERICA, SuperPower::BULLETPROOF},
    };
    roster->heroes.reserve(heroes.size());
    for (const auto& [type, powers] : heroes) {
      Hero hero;
      hero.type = type;
      hero.superPowers = powers;
      hero.speed = 4.0f;
      hero.requiredPlaysToUnlock = 0;
      roster->heroes.push_back(hero);
    }
  }

  void BuildFloor() {
    rv::GameObject& floor = w->CreateGameObject("Floor");
    floor.SetLayer(Layer("World"));
    // Half the box's height of 1 below zero puts its top face at -0.5 + 0.5 = 0; it reaches 200
    // units each way along x and 10 along z.
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<rv::BoxCollider>().size = {400.0f, 1.0f, 20.0f};
  }

  Hero& HeroOf(HeroType type) { return roster->GetHero(type); }
  // Replaces the earlier choice and keeps the given order and any repeats. The list holds
  // addresses of roster entries, so don't add to the roster afterwards: growth could move them.
  void SetLevelHeroes(std::initializer_list<HeroType> types) {
    roster->heroesForLevel.clear();
    for (HeroType type : types) roster->heroesForLevel.push_back(&HeroOf(type));
  }

  // A racer of kind T standing at `position`, started (it plays FLASH) and past the first
  // cooldown, so that the next hero change is allowed.
  template <class T>
  T& Racer(const glm::vec3& position = {0.0f, 0.0f, 0.0f}, bool isAI = false) {
    rv::GameObject& object = w->CreateGameObject(isAI ? "AI" : "Player");
    object.SetLayer(Layer("Player"));
    object.transform().SetPosition(position);
    auto& mover = object.AddComponent<rv::CharacterController>();
    // The object's origin is at the feet, so the mover is centred one unit above it.
    mover.center = {0.0f, 1.0f, 0.0f};
    auto& looks = object.AddComponent<RizuvIzerModel>();
    // Entries follow roster order, one for each hero present now; a hero added later has no model
    // on this racer.
    for (const Hero& hero : roster->heroes) looks.heroModels.push_back(Model(object, hero.type));
    rv::GameObject& swap = w->CreateGameObject("Swap", &object.transform());
    auto& particles = swap.AddComponent<rv::ParticleSystem>();
    particles.playOnAwake = false;
    auto& racer = object.AddComponent<T>();
    racer.isAI = isAI;
    racer.characterSwapParticles = rv::Ref<rv::ParticleSystem>(particles);
    return racer;
  }
  template <class T>
  T& StartedRacer(const glm::vec3& position = {0.0f, 0.0f, 0.0f}, bool isAI = false) {
    T& racer = Racer<T>(position, isAI);
    Seconds(0.6);
    return racer;
  }

  HeroModel Model(rv::GameObject& racer, HeroType type) {
    rv::GameObject& model = w->CreateGameObject("Model" + HeroTypeName(type), &racer.transform());
    auto& animator = model.AddComponent<rv::Animator>();
    std::vector<rv::AnimatorState> states;
    // These poses last as long as the racer holds them, so they loop; the next group plays through
    // once, one second each.
    for (const char* name : {"Run", "Swimming", "Treading Water", "Climbing", "Swinging"}) {
      states.push_back({name, 1.0f, true, 1.0f, {}});
    }
    for (const char* name : {"Ice Slide", "LaserBlast", "Smash", "Victory", "Defeat"}) {
      states.push_back({name, 1.0f, false, 1.0f, {}});
    }
    animator.controller = rv::AnimatorController(std::move(states));
    HeroModel entry;
    entry.type = type;
    entry.model = rv::Ref<rv::GameObject>(model);
    // Positions are relative to the model, so the parts move with the racer. Left parts lie at
    // negative z and the eyes a little forward on x, the direction the track runs.
    entry.head = Node(model, "Head", {0.0f, kHeadHeight, 0.0f});
    entry.leftHand = Node(model, "LeftHand", {0.0f, 1.0f, -0.4f});
    entry.leftEye = Node(model, "LeftEye", {0.1f, 1.5f, -0.1f});
    entry.rightEye = Node(model, "RightEye", {0.1f, 1.5f, 0.1f});
    return entry;
  }
  rv::Ref<rv::GameObject> Node(rv::GameObject& parent, const char* name, const glm::vec3& local) {
    rv::GameObject& node = w->CreateGameObject(name, &parent.transform());
    node.transform().SetLocalPosition(local);
    return rv::Ref<rv::GameObject>(node);
  }

  // A track segment whose end point lies at `endHeight`.
  rv::GameObject& Segment(float endHeight = 0.0f) {
    // The object stays at the origin, so an endHeight of 5 gives a rise of 5 over 20 units of x.
    rv::GameObject& object = w->CreateGameObject("Segment");
    auto& segment = object.AddComponent<SimpleTrackSegment>();
    segment.startPoint = Node(object, "Start", {0.0f, 0.0f, 0.0f});
    segment.endPoint = Node(object, "End", {20.0f, endHeight, 0.0f});
    return object;
  }
  rv::GameObject& Child(rv::GameObject& parent, const char* name, const glm::vec3& local = {}) {
    return *Node(parent, name, local);
  }

  // A racer without an animator gives an empty string, so a comparison fails instead of
  // dereferencing null.
  static std::string StateOf(const BaseCharacter& racer) {
    return racer.anim ? racer.anim->currentStateName() : std::string();
  }

  // Rounds to the nearest whole frame: 0.6 / 0.02 + 0.5 = 30.5 runs 30 frames, while 0.005 gives
  // 0.75 and runs none.
  void Seconds(double seconds) { w.Tick(kDt, static_cast<int>(seconds / kDt + 0.5)); }
  float Now() { return w->time().time(); }

  rv::test::TestWorld w;
  RecordingHaptics haptics;
  RizuvIzerManager* roster = nullptr;
  GameManager* loop = nullptr;

 private:
  rv::IHaptics* previousHaptics_ = nullptr;
};

}  // namespace game::test
