/*
 * Runs currency displays in a test world and checks what their texts and shown amount do when a
 * wallet changes. One helper builds the object, activates it and runs a frame; a test then changes
 * the static wallet and looks either at once, to see the effect of the change event, or after some
 * ticks, to see the counting. The helper leaves pointers to the two newest texts in the fixture,
 * so a second display in the same test replaces them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/economy/Currencies.h"
#include "game/screens/UIBaseCurrencyDisplay.h"
#include "game/screens/UIGemDisplay.h"
#include "game/screens/UIMoneyDisplay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UiText.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Counts the writes of the texts.
class CountingDisplay final : public UIBaseCurrencyDisplay {
 public:
  // Counts, then forwards to the base, so the texts are still written and a test can check both
  // the number of writes and the resulting text.
  void Refresh() override {
    ++refreshes;
    UIBaseCurrencyDisplay::Refresh();
  }
  int refreshes = 0;
};

class UIBaseCurrencyDisplayTest : public ::testing::Test {
 protected:
  // A display of type T over the money wallet with a text on its own object and one on an
  // inactive child; one frame runs.
  template <class T>
  T& Display(NumberBehaviour behaviour, const std::function<void(T&)>& configure = {}) {
    rv::GameObject& object = w->CreateGameObject("Display");
    // The object stays inactive until the fields and the configure step are done, so the display
    // first becomes active with its currency and behaviour in place.
    object.SetActive(false);
    own = &object.AddComponent<rv::UiText>();
    rv::GameObject& child = w->CreateGameObject("Label", &object.transform());
    child.SetActive(false);
    below = &child.AddComponent<rv::UiText>();
    auto& display = object.AddComponent<T>();
    display.currency = &Currencies::money();
    display.numberBehaviour = behaviour;
    if (configure) configure(display);
    object.SetActive(true);
    w.Tick();
    return display;
  }

  static Money& money() { return Currencies::money(); }

  rv::test::TestWorld w;
  rv::UiText* own = nullptr;
  rv::UiText* below = nullptr;
};

TEST_F(UIBaseCurrencyDisplayTest, InstantRewritesEveryTextThroughTheChangeEvent) {
  money().Set(1234);
  auto& display = Display<UIMoneyDisplay>(NumberBehaviour::INSTANT);
  EXPECT_EQ(display.currency, &Currencies::money());
  EXPECT_EQ(own->text, "1.23k");
  EXPECT_EQ(below->text, "1.23k") << "inactive texts below are collected too";

  // 1234 + 1000 is 2234, shown as 2.23k; taking 2234 away leaves 0, shown without a suffix. No
  // tick runs in between, so the change event alone has to rewrite the texts.
  money().Add(1000);
  EXPECT_EQ(own->text, "2.23k") << "at once, before any frame";
  money().Add(-2234);
  EXPECT_EQ(below->text, "0");
}

TEST_F(UIBaseCurrencyDisplayTest, GemDisplayShowsTheGemWallet) {
  Currencies::gems().Set(7);
  auto& display = Display<UIGemDisplay>(NumberBehaviour::INSTANT);
  // Display() assigned the money wallet, so finding the gem wallet here shows that the gem display
  // sets its own currency by the end of its first frame.
  EXPECT_EQ(display.currency, &Currencies::gems());
  EXPECT_EQ(own->text, "7");
}

TEST_F(UIBaseCurrencyDisplayTest, TheChangeSubscriptionEndsWithTheDisplay) {
  auto& display = Display<UIMoneyDisplay>(NumberBehaviour::INSTANT);
  EXPECT_EQ(money().onChanged.subscriberCount(), 1u);
  // The frame after Destroy lets the removal finish before the subscriber count is read.
  w->Destroy(display.gameObject());
  w.Tick();
  EXPECT_EQ(money().onChanged.subscriberCount(), 0u);
  money().Add(10);  // nobody left to call

  Display<UIMoneyDisplay>(NumberBehaviour::COUNT_BOTH);
  EXPECT_EQ(money().onChanged.subscriberCount(), 0u) << "counting displays follow the frames";
}

struct CountCase {
  NumberBehaviour behaviour;
  double target;
  double afterOneFrame;  // from 1000, one frame of 0.02 s at speed 5: a tenth of the gap
};

// The base fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CountingModes : public UIBaseCurrencyDisplayTest,
                      public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountingModes, CountTowardTheAmountOrJump) {
  const CountCase& row = GetParam();
  money().Set(1000);
  auto& display = Display<UIBaseCurrencyDisplay>(row.behaviour);
  // The wallet moves after the display has settled on 1000, so the next frame starts from a gap of
  // 1000 up or down.
  money().Set(row.target);
  w.Tick();
  EXPECT_NEAR(display.displayMoney, row.afterOneFrame, 1e-3);  // the frame time is a float
  // 300 more frames are 6 s. If a tenth of the remaining gap closes per frame, 1000 * 0.9^301 is
  // left, far below the 1e-6 allowed.
  w.Tick(0.02, 300);
  EXPECT_NEAR(display.displayMoney, row.target, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Behaviours, CountingModes,
    ::testing::Values(CountCase{NumberBehaviour::INSTANT, 2000, 2000},
                      CountCase{NumberBehaviour::INSTANT, 0, 0},
                      CountCase{NumberBehaviour::COUNT_WHEN_ADDING, 2000, 1100},
                      CountCase{NumberBehaviour::COUNT_WHEN_ADDING, 0, 0},
                      CountCase{NumberBehaviour::COUNT_WHEN_SPENDING, 2000, 2000},
                      CountCase{NumberBehaviour::COUNT_WHEN_SPENDING, 0, 900},
                      CountCase{NumberBehaviour::COUNT_BOTH, 2000, 1100},
                      CountCase{NumberBehaviour::COUNT_BOTH, 0, 900}));

TEST_F(UIBaseCurrencyDisplayTest, CountingUpShowsTheWayAndJumpsDownOnSpending) {
  money().Set(1000);
  Display<UIMoneyDisplay>(NumberBehaviour::COUNT_WHEN_ADDING);
  money().Add(1000);
  EXPECT_EQ(own->text, "1k") << "no jump on the change event";
  w.Tick();
  EXPECT_EQ(own->text, "1.1k");
  w.Tick(0.02, 300);
  EXPECT_EQ(own->text, "2k");

  // 2000 - 1500 is 500. Spending is not counted in this mode, so one frame is enough to reach it.
  money().Add(-1500);
  w.Tick();
  EXPECT_EQ(own->text, "500");
}

TEST_F(UIBaseCurrencyDisplayTest, AStepPastTheAmountLandsOnIt) {
  money().Set(0);
  auto& display = Display<UIBaseCurrencyDisplay>(
      NumberBehaviour::COUNT_BOTH, [](UIBaseCurrencyDisplay& d) { d.countSpeed = 100; });
  // Speed 100 over 0.02 s is a factor of 2, which would carry 0 to 2000 here and 1000 to -980 on
  // the way down. Both steps have to stop at the wallet's amount, so the comparisons are exact.
  money().Set(1000);
  w.Tick();
  EXPECT_EQ(display.displayMoney, 1000);
  money().Set(10);
  w.Tick();
  EXPECT_EQ(display.displayMoney, 10);
}

TEST_F(UIBaseCurrencyDisplayTest, TextsAreWrittenOnlyWhenTheShownAmountChanges) {
  money().Set(500);
  auto& display = Display<CountingDisplay>(NumberBehaviour::COUNT_WHEN_ADDING);
  // Drops the writes made during setup, so the count covers just the idle frames that follow.
  display.refreshes = 0;
  w.Tick(0.02, 10);
  EXPECT_EQ(display.refreshes, 0) << "nothing changed";

  money().Add(-100);  // a jump: one write
  w.Tick(0.02, 10);
  EXPECT_EQ(display.refreshes, 1);
  EXPECT_EQ(own->text, "400");

  display.refreshes = 0;
  money().Add(100);  // counting: one write per frame while the shown amount moves
  // At a tenth of the gap per frame the amount goes 400, 410, 419, 427.1: three frames, three
  // changes, three writes.
  w.Tick(0.02, 3);
  EXPECT_EQ(display.refreshes, 3);
}

}  // namespace
}  // namespace game
