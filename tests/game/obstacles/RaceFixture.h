#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "game/core/GameEvents.h"
#include "game/core/GameLayers.h"
#include "game/core/HapticUtil.h"
#include "game/heroes/Hero.h"
#include "game/racers/BaseCharacter.h"
#include "game/track/SimpleTrackSegment.h"
#include "platform/android/Haptics.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/RecordingHaptics.h"
#include "tests/support/TestWorld.h"

namespace game::test {

// One obstacle report a racer received.
struct Report {
  bool reach = false;  // OnReachObstacle, else OnLeaveObstacle
  rv::GameObject* obstacle = nullptr;
  SuperPower power{};
};

// A racer that records what the obstacles tell it. With `react` on it also runs the real
// reactions; the obstacle tests leave it off and look only at the obstacle's side.
class RecordingRacer final : public BaseCharacter {
 public:
  std::vector<Report> reports;
  std::vector<SuperPower> knockBacks;
  bool react = false;

  // Keeps the hero the test gave it (a racer normally starts every level as FLASH).
  void Start() override {}
  void OnReachObstacle(rv::GameObject& obstacle, SuperPower power) override {
    reports.push_back({true, &obstacle, power});
    if (react) BaseCharacter::OnReachObstacle(obstacle, power);
  }
  void OnLeaveObstacle(rv::GameObject& obstacle, SuperPower power) override {
    reports.push_back({false, &obstacle, power});
    if (react) BaseCharacter::OnLeaveObstacle(obstacle, power);
  }
  void OnKnockedBack(SuperPower power) override {
    knockBacks.push_back(power);
    BaseCharacter::OnKnockedBack(power);
  }

  int Count(bool reach, SuperPower power) const {
    int count = 0;
    for (const Report& report : reports) count += report.reach == reach && report.power == power;
    return count;
  }
};

using rv::test::RecordingHaptics;

// A world with the game's physics layers, recorded haptics, a clean game-state hub and heroes
// to hand to racers. Tests move real time with Tick and script trigger callbacks by calling
// them with the racer's collider.
class RaceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GameLayers::Register(rv::TypeRegistry::Global());
    previousHaptics_ = rv::InstallHaptics(&haptics);
    flash.type = HeroType::FLASH;
    smasher.type = HeroType::THING;
    smasher.superPowers = SuperPower::SMASH;
    bulletproof.type = HeroType::CAPTAINAMERICA;
    bulletproof.superPowers = SuperPower::BULLETPROOF;
  }
  void TearDown() override { rv::InstallHaptics(previousHaptics_); }

  static int Layer(const char* name) { return rv::TypeRegistry::Global().FindLayer(name); }

  // A racer standing at `position` with a unit box collider on the "Player" layer.
  RecordingRacer& Racer(const glm::vec3& position, Hero& hero, bool isAI = false) {
    rv::GameObject& object = w->CreateGameObject(isAI ? "AI" : "Player");
    object.SetLayer(Layer("Player"));
    object.transform().SetPosition(position);
    object.AddComponent<rv::BoxCollider>();
    auto& racer = object.AddComponent<RecordingRacer>();
    racer.isAI = isAI;
    racer.currentHero = &hero;
    return racer;
  }
  static rv::Collider& ColliderOf(BaseCharacter& racer) {
    return *racer.gameObject().GetComponent<rv::Collider>();
  }

  // A track segment object to put obstacles in.
  rv::GameObject& Segment(const char* name = "Segment") {
    rv::GameObject& object = w->CreateGameObject(name);
    auto& segment = object.AddComponent<SimpleTrackSegment>();
    segment.endPoint = rv::Ref<rv::GameObject>(w->CreateGameObject("End", &object.transform()));
    return object;
  }
  rv::GameObject& Child(rv::GameObject& parent, const char* name) {
    return w->CreateGameObject(name, &parent.transform());
  }

  // Moves real time (and game time at the current scale) in frames of 0.02 s.
  void Seconds(double seconds) { w.Tick(0.02, static_cast<int>(seconds / 0.02 + 0.5)); }

  rv::test::TestWorld w;
  RecordingHaptics haptics;
  Hero flash;
  Hero smasher;
  Hero bulletproof;

 private:
  rv::IHaptics* previousHaptics_ = nullptr;
};

}  // namespace game::test
