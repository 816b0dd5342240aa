// One frame of a full race and one level reset, on the shipped race content.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/ContentTypes.h"
#include "bench/AllocationCounter.h"
#include "game/core/GameEvents.h"
#include "platform/engine/Console.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Like the game's console when not verbose: information lines are not composed at all; warnings
// and errors are counted and dropped, so the run stays quiet.
class QuietConsole final : public rv::ConsoleSink {
 public:
  QuietConsole() : previous_(rv::Console::SetSink(this)) {}
  ~QuietConsole() override { rv::Console::SetSink(previous_); }
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;

  void Write(const rv::ConsoleMessage&) override { ++dropped_; }
  bool Wants(rv::LogChannel channel) const override { return channel != rv::LogChannel::Info; }

 private:
  rv::ConsoleSink* previous_;
  std::size_t dropped_ = 0;
};

// The race scene in a fresh world, in the menu after its first reset.
struct RaceWorld {
  RaceWorld() {
    rv::TypeRegistry& registry = rv::TypeRegistry::Global();
    app::RegisterContentTypes(registry);
    rv::ContentLibrary library(RV_CONTENT_DIR, registry);
    auto scene = library.Load("scenes/race.json");
    if (!scene.ok()) {
      error = scene.error;
      return;
    }
    world = std::make_unique<rv::World>();
    app::ConfigureWorld(*world);
    rv::Random::Shared().InitState(1);
    rv::InstantiateAll(*world, *scene.value);
    for (int i = 0; i < 3; ++i) world->Tick(kFrame);
  }

  QuietConsole console;
  std::unique_ptr<rv::World> world;
  std::string error;
};

void BM_RaceFrame(benchmark::State& state) {
  RaceWorld race;
  if (!race.error.empty()) {
    state.SkipWithError(race.error.c_str());
    return;
  }
  game::GameEvents::EnterLevelBegin();
  for (int i = 0; i < 120; ++i) race.world->Tick(kFrame);  // both racers running, first segment
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  std::int64_t allocatingFrames = 0;
  for (auto _ : state) {
    if (game::GameEvents::gameState != game::GameState::PLAYING) {
      state.PauseTiming();
      game::GameEvents::EnterReset();
      race.world->Tick(kFrame);
      game::GameEvents::EnterLevelBegin();
      for (int i = 0; i < 120; ++i) race.world->Tick(kFrame);
      state.ResumeTiming();
    }
    const std::size_t before = bench::AllocationCount();
    race.world->Tick(kFrame);
    const std::size_t made = bench::AllocationCount() - before;
    allocations += made;
    allocatingFrames += made > 0 ? 1 : 0;
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames);
  // Frames that reach an obstacle or change a hero allocate; plain running frames do not.
  state.counters["allocating_frames"] =
      static_cast<double>(allocatingFrames) / static_cast<double>(frames);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

// Every frame of whole races, obstacles and hero changes included: from the frame after the race
// begins to the one before it ends. Reports the share of those frames that allocate.
void BM_WholeRaceFrames(benchmark::State& state) {
  RaceWorld race;
  if (!race.error.empty()) {
    state.SkipWithError(race.error.c_str());
    return;
  }
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  std::int64_t allocatingFrames = 0;
  std::int64_t races = 0;
  bool racing = false;
  std::size_t objectsAfterFirstRace = 0;
  constexpr std::int64_t kWarmUpRaces = 5;
  std::size_t steadyAllocations = 0;
  std::int64_t steadyFrames = 0;
  // RV_BENCH_ALLOC_TRACE=steady traces only the frames counted in steady_allocs.
  const char* traceWanted = std::getenv("RV_BENCH_ALLOC_TRACE");
  const bool steadyTraceOnly = traceWanted != nullptr && std::string_view(traceWanted) == "steady";
  for (auto _ : state) {
    if (!racing) {
      state.PauseTiming();
      if (races > 0) {
        game::GameEvents::EnterReset();
        race.world->Tick(kFrame);
        if (races == 1) objectsAfterFirstRace = race.world->objectCount();
      }
      game::GameEvents::EnterLevelBegin();
      race.world->Tick(kFrame);  // the race's first frame sets it going
      ++races;
      racing = true;
      state.ResumeTiming();
    }
    bench::AllocationTraceScope trace;
    const std::size_t before = bench::AllocationCount();
    race.world->Tick(kFrame);
    const std::size_t made = bench::AllocationCount() - before;
    if (game::GameEvents::gameState != game::GameState::PLAYING) {
      trace.Discard();
      racing = false;  // the frame that ends the race shows the next screens: not counted
      continue;
    }
    if (races <= kWarmUpRaces && steadyTraceOnly) trace.Discard();
    allocations += made;
    allocatingFrames += made > 0 ? 1 : 0;
    ++frames;
    if (races > kWarmUpRaces) {
      steadyAllocations += made;
      ++steadyFrames;
    }
  }
  state.counters["races"] = static_cast<double>(races);
  // After the first races every list has reached its size: what allocates then is steady state.
  state.counters["steady_allocs"] = static_cast<double>(steadyAllocations);
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  // The world's objects after the reset that follows the first race, and at the end of the last.
  state.counters["objects_first"] = static_cast<double>(objectsAfterFirstRace);
  state.counters["objects_last"] = static_cast<double>(race.world->objectCount());
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(frames, 1));
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) /
                                        static_cast<double>(std::max<std::int64_t>(frames, 1));
}
BENCHMARK(BM_WholeRaceFrames)->Unit(benchmark::kMicrosecond);

void BM_LevelReset(benchmark::State& state) {
  RaceWorld race;
  if (!race.error.empty()) {
    state.SkipWithError(race.error.c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    game::GameEvents::EnterLevelBegin();
    game::GameEvents::EnterLevelComplete(game::LevelCompleteState::AI_WINS);
    state.ResumeTiming();
    game::GameEvents::EnterReset();  // clear and build the track, re-create both racers
    race.world->Tick(kFrame);        // the old track and racers leave at the end of this frame
  }
}
BENCHMARK(BM_LevelReset)->Unit(benchmark::kMicrosecond);

}  // namespace
