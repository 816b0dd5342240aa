/*
 * Exercises a timing bar that collects multipliers as the player presses and reports their mean
 * through onComplete once enough presses are in. Most checks choose the section by hand and call
 * RegisterPress, which keeps them independent of the moving indicator; others go through pointer
 * input or the shipped template. The outcome lands in the fixture's result.
 */
#include <memory>
#include <optional>

#include "game/screens/UIPowerBarCircle.h"
#include "platform/engine/Animator.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

using Sections = UIPowerBarCircle::Sections;

class UIPowerBarCircleTest : public ScreenFixture {
 protected:
  // GREEN and RED get a multiplier here, YELLOW and ORANGE none, which the test of missing entries
  // relies on.
  UIPowerBarCircle& Bar(int clicks) {
    UIPowerBarCircle& bar = w->CreateGameObject("Bar").AddComponent<UIPowerBarCircle>();
    bar.numberOfClicksNeeded = clicks;
    bar.multipliers = {{Sections::GREEN, 2.0f}, {Sections::RED, 0.5f}};
    bar.onComplete = [this](float mean) { result = mean; };
    w.Tick(0.02);
    return bar;
  }
  void PressIn(UIPowerBarCircle& bar, Sections section) {
    bar.SetSection(section);
    bar.RegisterPress();
  }
  // Empty until a bar completes, so an unfinished bar can be told from one whose mean is 0.
  std::optional<float> result;
};

TEST_F(UIPowerBarCircleTest, CompletesWithTheMeanOfTheCollectedMultipliers) {
  UIPowerBarCircle& bar = Bar(3);
  PressIn(bar, Sections::GREEN);
  PressIn(bar, Sections::RED);
  EXPECT_FALSE(result);
  PressIn(bar, Sections::GREEN);
  ASSERT_TRUE(result);
  // (2 + 0.5 + 2) / 3 = 1.5.
  EXPECT_FLOAT_EQ(*result, 1.5f);
  EXPECT_TRUE(bar.completed);
}

TEST_F(UIPowerBarCircleTest, PointerPressesCountOnlyUntilCompletedAndAgainAfterReenabling) {
  auto& finger = rv::Input::Of(*w).SetSource(std::make_unique<rv::FakeInputSource>());
  UIPowerBarCircle& bar = Bar(1);
  bar.SetSection(Sections::GREEN);
  finger.Tap({10, 10});
  w.Tick(0.02, 2);
  ASSERT_TRUE(result);
  EXPECT_FLOAT_EQ(*result, 2.0f);
  // Cleared so that a second completion would show up.
  result.reset();
  finger.Tap({10, 10});
  w.Tick(0.02, 2);
  EXPECT_FALSE(result) << "a press after completion registers nothing";
  EXPECT_TRUE(bar.clickedMultipliers.size() == 1);

  bar.SetEnabled(false);
  bar.SetEnabled(true);
  EXPECT_FALSE(bar.completed);
  EXPECT_TRUE(bar.clickedMultipliers.empty());
  EXPECT_EQ(bar.clickNumber, 1);
}

TEST_F(UIPowerBarCircleTest, EveryMatchingEntryCountsAndNoMatchGivesZero) {
  UIPowerBarCircle& bar = Bar(2);
  bar.multipliers.push_back({Sections::GREEN, 4.0f});
  PressIn(bar, Sections::GREEN);
  // The one GREEN press collected both of its entries and YELLOW adds no value: (2 + 4) / 2 = 3. A
  // zero counted for YELLOW would give 6 / 3 = 2.
  PressIn(bar, Sections::YELLOW);
  ASSERT_TRUE(result);
  EXPECT_FLOAT_EQ(*result, 3.0f);

  UIPowerBarCircle& empty = Bar(1);
  // Nothing is collected, so the mean must come out as 0 without a division by zero. The result
  // still holds 3 from the first bar, hence the value is what tells them apart.
  PressIn(empty, Sections::ORANGE);
  ASSERT_TRUE(result);
  EXPECT_FLOAT_EQ(*result, 0.0f);
}

TEST_F(UIPowerBarCircleTest, PowerTextNamesEachSection) {
  UIPowerBarCircle& bar = Bar(1);
  for (auto [section, text] :
       {std::pair{Sections::RED, "OK!"}, std::pair{Sections::ORANGE, "GOOD!"},
        std::pair{Sections::YELLOW, "GREAT!"}, std::pair{Sections::GREEN, "PERFECT!"},
        std::pair{static_cast<Sections>(7), ""}}) {
    bar.SetSection(section);
    EXPECT_EQ(bar.GetPowerText(), text);
  }
}

TEST_F(UIPowerBarCircleTest, TheShippedTemplateSweepsThroughTheSectionsAndStopsWhenComplete) {
  auto loaded = library.Load("templates/screens/power_bar.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  rv::GameObject& object = rv::Instantiate(*w, *loaded.value);
  UIPowerBarCircle* bar = object.GetComponent<UIPowerBarCircle>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(UIPowerBarCircle::instance.get(), bar);
  ASSERT_TRUE(bar->sweep);
  bar->onComplete = [this](float mean) { result = mean; };
  Seconds(1.7);  // the indicator is in the last (green) section
  EXPECT_EQ(bar->currentSection, Sections::GREEN);
  EXPECT_EQ(bar->GetPowerText(), "PERFECT!");
  // No frame runs between the presses, so the indicator stays in GREEN for all of them.
  for (int press = 0; press < bar->numberOfClicksNeeded; ++press) bar->RegisterPress();
  ASSERT_TRUE(result);
  EXPECT_FLOAT_EQ(*result, 3.0f);
  EXPECT_EQ(bar->sweep->speed, 0.0f);
}

}  // namespace
}  // namespace game::test
