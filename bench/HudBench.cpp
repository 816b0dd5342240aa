// Cost of the HUD's rebuild at a reset: clear the hero buttons and create one per hero of the
// level (five) from the shipped button template, with the click handlers, icons and highlight,
// then the frame that removes the old buttons and lays the new ones out. The game rebuilds while
// the HUD is hidden; the shown case is the dearer bound (every new button wakes at once).

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "bench/AllocationCounter.h"
#include "game/flow/FlowTypes.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/screens/ScreenTypes.h"
#include "game/screens/UIHudScreen.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct HudScene {
  HudScene() : library(RV_CONTENT_DIR, registry) {
    rv::RegisterEngineTypes(registry);
    game::RegisterFlowTypes(registry);  // the HUD's level bar
    game::RegisterScreenTypes(registry);
    rv::Input::Of(world)
        .SetSource(std::make_unique<rv::FakeInputSource>())
        .SetScreenSize(1080, 1920);
    auto& roster = world.CreateGameObject("Roster").AddComponent<game::RizuvIzerManager>();
    roster.SetEnabled(false);  // no level choice of its own: the five heroes are set below
    roster.heroes.resize(5);
    for (int i = 0; i < 5; ++i) {
      roster.heroes[static_cast<std::size_t>(i)].type = static_cast<game::HeroType>(i);
      roster.heroes[static_cast<std::size_t>(i)].icon = "icons/hero.png";
    }
    for (game::Hero& hero : roster.heroes) roster.heroesForLevel.push_back(&hero);
    rv::GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<rv::Canvas>();
    auto loaded = library.Load("templates/screens/hud.json");
    if (!loaded.ok()) throw std::runtime_error(loaded.error);
    hud = rv::Instantiate(world, *loaded.value, &canvas.transform())
              .GetComponent<game::UIHudScreen>();
  }

  rv::TypeRegistry registry;
  rv::ContentLibrary library;
  rv::World world;
  game::UIHudScreen* hud = nullptr;
};

void Rebuild(benchmark::State& state, bool shown) {
  HudScene scene;
  if (shown) scene.hud->Show();
  scene.hud->RebuildButtons();
  scene.world.Tick(kFrame);
  const std::size_t before = bench::AllocationCount();
  std::int64_t rebuilds = 0;
  for (auto _ : state) {
    scene.hud->RebuildButtons();
    scene.world.Tick(kFrame);
    ++rebuilds;
  }
  state.counters["allocs_per_rebuild"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(rebuilds);
}

void BM_HudRebuildFiveButtonsHidden(benchmark::State& state) { Rebuild(state, false); }
BENCHMARK(BM_HudRebuildFiveButtonsHidden)->Unit(benchmark::kMicrosecond);

void BM_HudRebuildFiveButtonsShown(benchmark::State& state) { Rebuild(state, true); }
BENCHMARK(BM_HudRebuildFiveButtonsShown)->Unit(benchmark::kMicrosecond);

// The frame alone, for the share of the rebuild above that is not the HUD's own work.
void BM_HudIdleFrame(benchmark::State& state) {
  HudScene scene;
  scene.hud->Show();
  scene.hud->RebuildButtons();
  scene.world.Tick(kFrame);
  for (auto _ : state) scene.world.Tick(kFrame);
}
BENCHMARK(BM_HudIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
