// Cost of the interface: the HUD's rebuild (clear the row of hero buttons and create five from a
// template, then one frame that removes the old ones and lays the new ones out), and a pointer
// hit test over a screen of that size.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/HorizontalLayoutGroup.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/World.h"

namespace {

// A hero button as the HUD's template has it: background, outline, icon and help hint.
constexpr const char* kHeroButton = R"({"object": {"name": "HeroButton", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [160, 160]}},
    {"type": "Image", "fields": {"color": [1, 1, 1, 1]}}],
  "children": [
    {"name": "Background", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -8]}},
      {"type": "Image"}, {"type": "Button", "fields": {"targetGraphic": "."}}],
     "children": [{"name": "Icon", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-30, -30]}},
      {"type": "Image", "fields": {"sprite": "hero", "raycastTarget": false}}]}]},
    {"name": "Help", "active": false, "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 140], "sizeDelta": [120, 60]}},
      {"type": "Text", "fields": {"text": "TAP!", "alignment": "MiddleCenter"}}]}
  ]}})";

struct Hud {
  Hud() : library(std::filesystem::temp_directory_path(), registry) {
    rv::RegisterEngineTypes(registry);
    auto parsed = library.Parse(kHeroButton, "hero_button.json");
    if (!parsed.ok()) throw std::runtime_error(parsed.error);
    heroButton = parsed.value;
    rv::Input::Of(world)
        .SetSource(std::make_unique<rv::FakeInputSource>())
        .SetScreenSize(1080, 1920);
    rv::GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<rv::Canvas>();
    auto& row = world.CreateGameObject("ActionGroup", &canvas.transform())
                    .AddComponent<rv::RectTransform>();
    row.SetAnchorMin({0, 0});
    row.SetAnchorMax({1, 0});
    row.SetPivot({0.5f, 0});
    row.SetSizeDelta({0, 200});
    auto& layout = row.gameObject().AddComponent<rv::HorizontalLayoutGroup>();
    layout.SetSpacing(20);
    layout.SetChildAlignment(rv::TextAnchor::MiddleCenter);
    group = &row.transform();
  }

  void Rebuild(int heroes) {
    for (const rv::Ref<rv::GameObject>& old : buttons) world.Destroy(old);
    buttons.clear();
    for (int i = 0; i < heroes; ++i) {
      rv::GameObject& button = rv::Instantiate(world, *heroButton, group, false);
      button.GetComponentInChildren<rv::UiButton>()->AddListener([this, i] { selected = i; });
      buttons.emplace_back(button);
    }
  }

  rv::TypeRegistry registry;
  rv::ContentLibrary library;
  rv::TemplateRef heroButton;
  rv::World world;
  rv::Transform* group = nullptr;
  std::vector<rv::Ref<rv::GameObject>> buttons;
  int selected = -1;
};

constexpr double kFrame = 1.0 / 60.0;

// Clear and create five buttons, then the frame that removes the old five and lays out the new.
void BM_HudRebuildFiveButtons(benchmark::State& state) {
  Hud hud;
  hud.Rebuild(5);
  hud.world.Tick(kFrame);
  const std::size_t before = bench::AllocationCount();
  std::int64_t rebuilds = 0;
  for (auto _ : state) {
    hud.Rebuild(5);
    hud.world.Tick(kFrame);
    ++rebuilds;
  }
  state.counters["allocs_per_rebuild"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(rebuilds);
}
BENCHMARK(BM_HudRebuildFiveButtons)->Unit(benchmark::kMicrosecond);

// One frame of an idle HUD: the input snapshot, the layout pass and drawing-time layout.
void BM_HudIdleFrame(benchmark::State& state) {
  Hud hud;
  hud.Rebuild(5);
  hud.world.Tick(kFrame);
  for (auto _ : state) hud.world.Tick(kFrame);
}
BENCHMARK(BM_HudIdleFrame)->Unit(benchmark::kMicrosecond);

// The question the touch components ask on every press.
void BM_IsPointerOverUI(benchmark::State& state) {
  Hud hud;
  hud.Rebuild(5);
  hud.world.Tick(kFrame);
  rv::EventSystem& events = rv::EventSystem::Of(hud.world);
  auto& fake = static_cast<rv::FakeInputSource&>(*rv::Input::Of(hud.world).source());
  fake.MoveTo({540, 100});
  hud.world.Tick(kFrame);
  for (auto _ : state) benchmark::DoNotOptimize(events.IsPointerOverUI());
}
BENCHMARK(BM_IsPointerOverUI)->Unit(benchmark::kNanosecond);

}  // namespace
