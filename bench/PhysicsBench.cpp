// The physics of one race: two racers running through a track of ~60 static colliders and
// trigger volumes. Reports ns per fixed step and per racer frame, and heap allocations per
// iteration in steady state (must be 0).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/World.h"

namespace {

constexpr float kTrackLength = 100.0f;

std::int64_t g_stays = 0;

class StayCounter : public rv::Component {
 public:
  void OnTriggerStay(rv::Collider&) override { ++g_stays; }
};

rv::BoxCollider& AddBox(rv::World& world, glm::vec3 center, glm::vec3 size, bool trigger) {
  rv::GameObject& object = world.CreateGameObject(trigger ? "volume" : "solid");
  object.transform().SetPosition(center);
  auto& box = object.AddComponent<rv::BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  if (trigger) object.AddComponent<StayCounter>();
  return box;
}

struct Race {
  rv::World world;
  std::vector<rv::CharacterController*> racers;

  // Ten segments of 10 units: a ground slab, two side rails, a blocker over the lanes' heads,
  // and two trigger volumes (an obstacle's and a decoration's): 60 colliders in all.
  Race() {
    for (int segment = 0; segment < 10; ++segment) {
      const float x = segment * 10.0f + 5.0f;
      AddBox(world, {x, -0.5f, 0}, {10, 1, 8}, false);
      AddBox(world, {x, 1, 4.5f}, {10, 3, 1}, false);
      AddBox(world, {x, 1, -4.5f}, {10, 3, 1}, false);
      AddBox(world, {x, 4, 0}, {2, 1, 8}, false);
      AddBox(world, {x, 1, 0}, {3, 2, 8}, true);
      AddBox(world, {x + 3, 1, 0}, {1, 2, 8}, true);
    }
    for (float lane : {-1.5f, 1.5f}) {
      rv::GameObject& racer = world.CreateGameObject("racer");
      racer.transform().SetPosition({0.5f, 1.0f, lane});
      racers.push_back(&racer.AddComponent<rv::CharacterController>());
    }
    rv::Physics::Of(world);
  }

  // One rendered frame of racer movement: forward, then the constant fall, as the game does.
  void MoveRacers(float dt) {
    for (rv::CharacterController* racer : racers) {
      racer->Move({8.0f * dt, 0, 0});
      racer->Move({0, -9.8f * dt, 0});
      if (racer->transform().position().x > kTrackLength - 1.0f) {
        glm::vec3 p = racer->transform().position();
        racer->transform().SetPosition({0.5f, p.y, p.z});
      }
    }
  }
};

void ReportAllocations(benchmark::State& state, std::size_t before, std::int64_t iterations) {
  state.counters["allocs_per_iter"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(iterations);
}

// One fixed step: refresh of every collider's pose, broad and narrow phase, trigger stays.
void BM_RaceFixedStep(benchmark::State& state) {
  Race race;
  rv::Physics& physics = rv::Physics::Of(race.world);
  for (rv::CharacterController* racer : race.racers) {
    racer->transform().SetPosition({5.0f, 1.0f, racer->transform().position().z});
  }
  for (int i = 0; i < 50; ++i) physics.FixedStep(race.world, 0.02f);
  const std::size_t before = bench::AllocationCount();
  const std::int64_t staysBefore = g_stays;
  std::int64_t iterations = 0;
  for (auto _ : state) {  // the racers stand inside trigger volumes
    physics.FixedStep(race.world, 0.02f);
    ++iterations;
  }
  ReportAllocations(state, before, iterations);
  state.counters["stays_per_step"] =
      static_cast<double>(g_stays - staysBefore) / static_cast<double>(iterations);
}
BENCHMARK(BM_RaceFixedStep);

// One rendered frame of both racers' movement (four Moves) on a settled track.
void BM_RaceRacerFrame(benchmark::State& state) {
  Race race;
  for (int i = 0; i < 50; ++i) race.MoveRacers(1.0f / 60.0f);
  const std::size_t before = bench::AllocationCount();
  std::int64_t iterations = 0;
  for (auto _ : state) {
    race.MoveRacers(1.0f / 60.0f);
    ++iterations;
  }
  ReportAllocations(state, before, iterations);
}
BENCHMARK(BM_RaceRacerFrame);

// A fixed step with the race plus ten pieces of debris resting on the ground.
void BM_RaceFixedStepWithDebris(benchmark::State& state) {
  Race race;
  for (int i = 0; i < 10; ++i) {
    rv::BoxCollider& piece =
        AddBox(race.world, {20.0f + i * 1.5f, 0.3f, 1.5f}, {0.5f, 0.5f, 0.5f}, false);
    piece.gameObject().AddComponent<rv::Rigidbody>();
  }
  rv::Physics& physics = rv::Physics::Of(race.world);
  for (int i = 0; i < 100; ++i) physics.FixedStep(race.world, 0.02f);
  const std::size_t before = bench::AllocationCount();
  std::int64_t iterations = 0;
  for (auto _ : state) {
    physics.FixedStep(race.world, 0.02f);
    ++iterations;
  }
  ReportAllocations(state, before, iterations);
}
BENCHMARK(BM_RaceFixedStepWithDebris);

}  // namespace
