// Cost of the animation phase: animators stepping through clips, events and transitions, and
// particle effects simulating, with heap allocations per steady-state frame.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/AllocationCounter.h"
#include "platform/engine/AnimationSystem.h"
#include "platform/engine/Animator.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/World.h"

namespace {

// Counts the clip events it receives, as a game's event handler would.
class StepCounter : public rv::Component {
 public:
  StepCounter() {
    RegisterMessage("OnFootstep", [this](const rv::MessageArg&) { ++steps; });
    RegisterMessage("OnAnimationFinished", [this](const rv::MessageArg&) { ++finished; });
  }
  int steps = 0;
  int finished = 0;
};

// A racer-like controller: a looping run with two footstep events, a one-shot reaction entered by
// a trigger and left at its end.
rv::AnimatorController RacerController() {
  rv::AnimatorState run{
      "Run", 0.5f, true, 1.0f, {{0.1f, "OnFootstep", "left"}, {0.35f, "OnFootstep", "right"}}};
  rv::AnimatorState happy{"Happy", 0.4f, false, 1.0f, {{0.4f, "OnAnimationFinished", ""}}};
  rv::AnimatorTransition toHappy;
  toHappy.to = "Happy";
  toHappy.conditions = {{"Happy", rv::AnimatorConditionMode::If, 0.0f}};
  rv::AnimatorTransition back;
  back.from = "Happy";
  back.to = "Run";
  back.hasExitTime = true;
  back.duration = 0.1f;
  return rv::AnimatorController({run, happy}, {toHappy, back});
}

// One Animate phase over `animators` animators at 60 frames per second; every 30th frame each
// animator gets a trigger, so transitions and cross-fades are part of the steady state.
void BM_AnimatorsStepOneFrame(benchmark::State& state) {
  const int animators = static_cast<int>(state.range(0));
  rv::World world;
  std::vector<rv::Animator*> list;
  for (int i = 0; i < animators; ++i) {
    rv::GameObject& object = world.CreateGameObject("racer");
    object.AddComponent<StepCounter>();
    rv::Animator& animator = object.AddComponent<rv::Animator>();
    animator.controller = RacerController();
    animator.SetTrigger("Happy");  // creates the parameter before measuring
    list.push_back(&animator);
  }
  rv::AnimationSystem& system = rv::AnimationSystem::Of(world);
  constexpr float kDt = 1.0f / 60.0f;
  for (int i = 0; i < 120; ++i) system.Advance(world, kDt, kDt);
  const std::size_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (frames % 30 == 0) {
      for (rv::Animator* animator : list) animator->SetTrigger("Happy");
    }
    system.Advance(world, kDt, kDt);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["ns_per_animator"] =
      benchmark::Counter(static_cast<double>(frames) * animators,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorsStepOneFrame)->Arg(100);

// Ten looping effects of 50 particles per second living 2 s: about 1,000 live particles.
void BM_ParticlesSimulateOneFrame(benchmark::State& state) {
  rv::World world;
  for (int i = 0; i < 10; ++i) {
    auto& effect = world.CreateGameObject("fx").AddComponent<rv::ParticleSystem>();
    effect.emissionRate = 50.0f;
    effect.startLifetime = 2.0f;
    effect.gravity = {0.0f, -9.8f, 0.0f};
  }
  rv::AnimationSystem& system = rv::AnimationSystem::Of(world);
  constexpr float kDt = 1.0f / 60.0f;
  for (int i = 0; i < 180; ++i) system.Advance(world, kDt, kDt);
  const std::size_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    system.Advance(world, kDt, kDt);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_ParticlesSimulateOneFrame);

}  // namespace
