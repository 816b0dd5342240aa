/*
 * Checks how mask counts become slider movement, bar completion and finally game completion. The
 * tests write paint straight into the CPU mask, which raises no event, and then either call
 * Refresh or raise onCountChanged themselves. A refresh sets the bar's target, and the following
 * frames move the slider towards it. Frame lengths are chosen around two times: the quarter second
 * between refreshes and the one second a slider needs for its full length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "minigames/painting/CpuPaintPasses.h"
#include "minigames/painting/PaintingMiniGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UiSlider.h"
#include "tests/minigames/painting/PaintRig.h"

namespace minigames::test {
namespace {

// Paints the first `texels` texels of the mask directly (the counter samples each texel once).
void PaintTexels(PaintableObject& object, int texels) {
  rv::Texture& mask = *object.GetPaintMask();
  // Sets only the alpha byte of each texel. The mask has 16 x 16 texels, so 256 fills it and is
  // the largest value that stays inside the buffer.
  for (int i = 0; i < texels; ++i) mask.pixels[static_cast<std::size_t>(i) * 4 + 3] = 255;
}

UIPixelProgressBar& AddBar(PaintRig& rig, const char* name, PixelCounter& counter, int maxPixels) {
  rv::GameObject& object = rig.world->CreateGameObject(name);
  // Inactive until slider, counter and maxPixels are set, so the bar is first enabled with all of
  // them in place.
  object.SetActive(false);
  auto& slider = object.AddComponent<rv::UiSlider>();
  auto& bar = object.AddComponent<UIPixelProgressBar>();
  bar.slider = rv::Ref<rv::UiSlider>(&slider);
  bar.counter = rv::Ref<PixelCounter>(&counter);
  bar.maxPixels = maxPixels;
  object.SetActive(true);
  rig.world.Tick();  // the bar's first frame
  return bar;
}

TEST(PaintingProgress, CountAboveMaxPixelsStopsTheSliderAtOneAndCompletesOnce) {
  PaintRig rig(std::make_unique<minigames::CpuPaintPasses>());
  UIPixelProgressBar& bar = AddBar(rig, "Bar", *rig.leftCounter, 200);
  int completions = 0;
  auto watch = bar.onComplete.Subscribe([&] { ++completions; });
  PaintTexels(*rig.left, 231);
  // 231 of 256 texels on the 0 to 255 scale give 231 * 255 / 256, about 230.1, hence 230.
  ASSERT_EQ(rig.leftCounter->Count(), 230);
  rig.world.Tick(0.3, 2);
  bar.Refresh();
  // 230 / 200 = 1.15: the target itself is not capped, only the slider is.
  EXPECT_FLOAT_EQ(bar.targetValue, 1.15f);
  // 1.6 seconds, more than the slider needs for its full length, so a second completion would have
  // time to show.
  rig.world.Tick(0.02, 80);
  EXPECT_FLOAT_EQ(bar.slider->value(), 1.0f);
  EXPECT_TRUE(bar.completed);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(rig.world.console.Count(rv::LogChannel::Info, "Clean Complete"), 1);
}

TEST(PaintingProgress, SliderRisesAtMostOneBarPerSecondWithoutOvershooting) {
  PaintRig rig(std::make_unique<minigames::CpuPaintPasses>());
  UIPixelProgressBar& bar = AddBar(rig, "Bar", *rig.leftCounter, 255);
  PaintTexels(*rig.left, 128);  // count 128: a target of 128/255
  rig.world.Tick(0.3, 2);
  bar.Refresh();
  // A frame of 0.1 s may raise the slider by 0.1 at most, though the target is already about
  // 0.502.
  rig.world.Tick(0.1);
  EXPECT_NEAR(bar.slider->value(), 0.1f, 1e-5f);
  // One more second, twice what is needed, so a slider that overshot its target would show it.
  rig.world.Tick(0.1, 10);
  EXPECT_FLOAT_EQ(bar.slider->value(), 128.0f / 255.0f);
  EXPECT_FALSE(bar.completed);
}

TEST(PaintingProgress, RefreshesWithinAQuarterSecondWaitAndTheLastOneIsNotLost) {
  PaintRig rig(std::make_unique<minigames::CpuPaintPasses>());
  UIPixelProgressBar& bar = AddBar(rig, "Bar", *rig.leftCounter, 255);
  // Lets 0.4 s pass so that the first raise falls outside the wait and is counted immediately.
  rig.world.Tick(0.1, 4);
  PaintTexels(*rig.left, 64);
  rig.leftCounter->onCountChanged.Raise();  // counted at once
  EXPECT_FLOAT_EQ(bar.targetValue, 64.0f / 255.0f);
  PaintTexels(*rig.left, 256);
  rig.world.Tick(0.1);
  rig.leftCounter->onCountChanged.Raise();  // 0.1 s later: waits
  // The mask is already full, but the target must still be the old 64/255 while the refresh waits.
  EXPECT_LT(bar.targetValue, 1.0f);
  rig.world.Tick(0.1);
  EXPECT_LT(bar.targetValue, 1.0f);
  rig.world.Tick(0.1);  // past the quarter second: the waiting count runs without another paint
  EXPECT_FLOAT_EQ(bar.targetValue, 1.0f);
}

TEST(PaintingProgress, BarStartsOverWhenEnabledAgain) {
  PaintRig rig(std::make_unique<minigames::CpuPaintPasses>());
  UIPixelProgressBar& bar = AddBar(rig, "Bar", *rig.leftCounter, 255);
  PaintTexels(*rig.left, 256);
  rig.world.Tick(0.3, 2);
  bar.Refresh();
  rig.world.Tick(0.05, 30);
  ASSERT_TRUE(bar.completed);
  // The mask stays fully painted, so the zeros below come from enabling the bar again and not from
  // a cleared picture.
  bar.gameObject().SetActive(false);
  bar.gameObject().SetActive(true);
  EXPECT_FALSE(bar.completed);
  EXPECT_EQ(bar.slider->value(), 0.0f);
  EXPECT_EQ(bar.targetValue, 0.0f);
}

TEST(PaintingProgress, GameReportsMeanProgressAndCompletesWhenEveryBarHas) {
  PaintRig rig(std::make_unique<minigames::CpuPaintPasses>());
  UIPixelProgressBar& top = AddBar(rig, "TopBar", *rig.leftCounter, 255);
  UIPixelProgressBar& bottom = AddBar(rig, "BottomBar", *rig.rightCounter, 255);
  rv::GameObject& root = rig.world->CreateGameObject("Game");
  root.SetActive(false);
  auto& game = root.AddComponent<PaintingMiniGame>();
  game.bars = {rv::Ref<UIPixelProgressBar>(&top), rv::Ref<UIPixelProgressBar>(&bottom)};
  root.SetActive(true);
  std::vector<float> progress;
  int completions = 0;
  auto onProgress = game.onProgress.Subscribe(
      [&](EventContext& context) { progress.push_back(context.floatValue); });
  auto onComplete = game.onComplete.Subscribe([&](EventContext&) { ++completions; });
  rig.world.Tick();

  PaintTexels(*rig.left, 256);
  rig.world.Tick(0.3, 2);
  top.Refresh();
  rig.world.Tick(0.05, 30);
  ASSERT_TRUE(top.completed);
  EXPECT_EQ(completions, 0);
  ASSERT_FALSE(progress.empty());
  // The mean of one full and one untouched bar: (1 + 0) / 2.
  EXPECT_FLOAT_EQ(progress.back(), 0.5f);

  PaintTexels(*rig.right, 256);
  rig.world.Tick(0.3, 2);
  bottom.Refresh();
  rig.world.Tick(0.05, 30);
  // The game completes only now, with the second bar, and does so once.
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(game.isGameFinished());
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

}  // namespace
}  // namespace minigames::test
