/*
 * Exercises the shipped upgrade card bound to THOR's upgrade: when a video offer replaces the
 * price, how money and videos raise the level, and how the card attaches to the wallet and its
 * button. Tests set the wallet and video readiness, then call Bind, which stores the level and
 * runs the frame that initialises the card; later wallet changes refresh it. A money purchase
 * completes within the press, whereas a video purchase waits for the outcome raised by the facade.
 */
#include <string>
#include <vector>

#include "game/economy/Currency.h"
#include "game/screens/UIRecolorableUpgrade.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiParticle.h"
#include "tests/game/screens/WidgetFixture.h"

namespace game::test {
namespace {

using sdk::FacadeEvent;

// Serves both as the key for the scripted readiness and as the placement the card is expected to
// ask for with THOR.
constexpr const char* kPlacement = "RV_MENU_UPGRADE_THOR";

class UIUpgradeTest : public WidgetFixture {
 protected:
  // The recolorable frame of the shipped widget.
  static rv::Color FrameColor(const UIUpgrade& widget) {
    return widget.transform().Find("Frame")->gameObject().GetComponent<rv::UiImage>()->color;
  }
  // The default of -1 tells a mark that was not written from a stored 0 or 1.
  int BubbleAffordable() { return w->prefs().GetInt("bubble.THOR.affordable", -1); }
};

// --- Advert offers ---

struct EveryXCase {
  int frequency;
  int level;
  bool offered;
};

class EveryXLevelsOffer : public UIUpgradeTest, public ::testing::WithParamInterface<EveryXCase> {};

// The stored level counts purchases, so the rule looks at level + 1: with frequency 5, level 4
// leads to 5 and is offered, level 5 leads to 6 and is not. Frequency 0 gives no offer, and -1
// offers at every tested level from rvMinLevel up to 19. At 20 the upgrade is at its maximum and
// nothing is offered.
TEST_P(EveryXLevelsOffer, OffersWhenTheNextLevelIsAMultiple) {
  const EveryXCase& row = GetParam();
  money().Set(1e9);  // affordability plays no part in this rule
  UIUpgrade& widget = Widget();
  Bind(widget, row.level, [&](Upgrade& upgrade) {
    upgrade.rvBehaviour = Upgrade::RVBehaviour::RV_EVERY_X_LEVELS;
    upgrade.rvFrequency = row.frequency;
    upgrade.rvMinLevel = 1;
    upgrade.maxLevel = 20;
  });
  EXPECT_EQ(widget.IsRVOffered(), row.offered);
  EXPECT_EQ(widget.buyObject->activeSelf(), !row.offered)
      << "the price part gives way to the offer";
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryXLevelsOffer,
                         ::testing::Values(EveryXCase{5, 0, false}, EveryXCase{5, 1, false},
                                           EveryXCase{5, 3, false}, EveryXCase{5, 4, true},
                                           EveryXCase{5, 5, false}, EveryXCase{5, 9, true},
                                           EveryXCase{5, 14, true}, EveryXCase{5, 19, true},
                                           EveryXCase{5, 20, false}, EveryXCase{0, 4, false},
                                           EveryXCase{0, 9, false}, EveryXCase{-1, 0, false},
                                           EveryXCase{-1, 1, true}, EveryXCase{-1, 2, true},
                                           EveryXCase{-1, 19, true}, EveryXCase{-1, 20, false}));

TEST_F(UIUpgradeTest, EveryXLevelsAsksForTheHerosPlacementAndStaysWithoutAReadyVideo) {
  facade.rewardedReady[kPlacement] = false;
  UIUpgrade& widget = Widget();
  Bind(widget, 4,
       [](Upgrade& upgrade) { upgrade.rvBehaviour = Upgrade::RVBehaviour::RV_EVERY_X_LEVELS; });
  EXPECT_FALSE(widget.IsRVOffered());
  // The expected list repeats the placement as often as the card asked, so the number of queries
  // is free but each must name THOR's placement. The next check rules out an empty list, which
  // would match trivially.
  EXPECT_EQ(facade.readinessAsked,
            std::vector<std::string>(facade.readinessAsked.size(), kPlacement));
  EXPECT_FALSE(facade.readinessAsked.empty());
}

TEST_F(UIUpgradeTest, WhenUnaffordableOffersAReadyVideoAndOtherwiseStaysAsItWas) {
  facade.rewardedReady[kPlacement] = false;
  // One short of the price of 150.
  money().Set(149);
  UIUpgrade& widget = Widget();
  Bind(widget, 1);  // price 150
  EXPECT_FALSE(widget.IsRVOffered()) << "no video ready: the buy part stays";
  EXPECT_TRUE(widget.buyObject->activeSelf());
  EXPECT_EQ(FrameColor(widget), UIRecolorableUpgrade::grey({1, 0, 0, 1}))
      << "greyed: no video, no money";

  facade.rewardedReady[kPlacement] = true;
  money().Add(0);  // any wallet change refreshes the widget
  EXPECT_TRUE(widget.IsRVOffered());
  EXPECT_FALSE(widget.buyObject->activeSelf());
  EXPECT_EQ(FrameColor(widget), (rv::Color{1, 0, 0, 1})) << "the offer is available";

  // Readiness is needed to make an offer, not to keep it, so this refresh leaves the card
  // unchanged.
  facade.rewardedReady[kPlacement] = false;
  money().Add(0);
  EXPECT_TRUE(widget.IsRVOffered()) << "an offer made stays while the video is gone";

  // 149 + 1 = 150 pays the price exactly, which withdraws the offer.
  money().Add(1);
  EXPECT_FALSE(widget.IsRVOffered()) << "affordable again: the price shows";
  EXPECT_TRUE(widget.buyObject->activeSelf());
  EXPECT_EQ(FrameColor(widget), (rv::Color{1, 0, 0, 1}));
}

TEST_F(UIUpgradeTest, WhenUnaffordableMakesNoOfferOutsideTheLevelLimits) {
  // Level 0 lies below the upgrade's default lower limit and 3 is the maximum set here. Money is 0
  // and videos are ready by default, so the limits alone hold the offer back.
  for (int level : {0, 3}) {
    SCOPED_TRACE(level);
    money().Set(0);
    UIUpgrade& widget = Widget();
    Bind(widget, level, [](Upgrade& upgrade) { upgrade.maxLevel = 3; });
    EXPECT_FALSE(widget.IsRVOffered());
  }
}

// --- Buying with money ---

TEST_F(UIUpgradeTest, ShowsTitleLevelPriceAndIcon) {
  UIUpgrade& widget = Widget();
  // Levels are stored from 0 and shown from 1, and the price grows by half per level: 100, 150,
  // 225.
  Bind(widget, 2);
  EXPECT_EQ(widget.upgradeName->text, "Thor +200%");
  EXPECT_EQ(widget.level->text, "Level 3");
  EXPECT_EQ(Price(widget), "225");
  EXPECT_EQ(widget.icon->sprite, "icons/THOR.png");
}

TEST_F(UIUpgradeTest, ChargesThePriceShownAndTestedBeforeTheLevelRises) {
  // Level 3 costs 337.5: shown, tested and charged as 338.
  UIUpgrade& widget = Widget();
  money().Set(337);
  // NO_RV keeps the unaffordable press below from turning into a video purchase.
  Upgrade& upgrade =
      Bind(widget, 3, [](Upgrade& u) { u.rvBehaviour = Upgrade::RVBehaviour::NO_RV; });
  EXPECT_EQ(Price(widget), "338");
  Press(widget);
  EXPECT_EQ(upgrade.level, 3) << "337 does not pay 338";
  EXPECT_EQ(money().amount(), 337);
  EXPECT_TRUE(haptics.pulses.empty());

  money().Set(400);
  Press(widget);
  EXPECT_EQ(upgrade.level, 4);
  EXPECT_EQ(money().amount(), 62) << "the price before the rise, not the next level's 506.25";
  EXPECT_EQ(widget.lastUpgradePrice, 338);
  // 506.25 is rounded up as well, which rules out rounding to the nearest.
  EXPECT_EQ(Price(widget), "507");
  EXPECT_EQ(widget.level->text, "Level 5");
}

TEST_F(UIUpgradeTest, APurchasePlaysItsFeedbackAndClearsTheAffordableMark) {
  // Starts at 1 so that the purchase visibly resets it to 0.
  w->prefs().SetInt("bubble.THOR.affordable", 1);
  // Exactly the first price, so the wallet ends at 0.
  money().Set(100);
  UIUpgrade& widget = Widget();
  Bind(widget, 0, [](Upgrade& u) { u.rvBehaviour = Upgrade::RVBehaviour::NO_RV; });
  rv::Animator* animator = widget.gameObject().GetComponent<rv::Animator>();
  ASSERT_NE(animator, nullptr);
  Press(widget);
  EXPECT_TRUE(animator->IsTriggerSet("Buy"));
  EXPECT_TRUE(widget.particle->isPlaying());
  EXPECT_EQ(haptics.pulses, std::vector<rv::HapticKind>{rv::HapticKind::LightImpact});
  EXPECT_EQ(BubbleAffordable(), 0);
  EXPECT_EQ(FrameColor(widget), UIRecolorableUpgrade::grey({1, 0, 0, 1}))
      << "the next level (150) is out of reach of 0";
}

TEST_F(UIUpgradeTest, TheLastLevelShowsMaxAndTheNextPressDoesNothing) {
  money().Set(1000);
  UIUpgrade& widget = Widget();
  Upgrade& upgrade = Bind(widget, 1, [](Upgrade& u) { u.maxLevel = 2; });
  Press(widget);
  ASSERT_EQ(upgrade.level, 2);
  EXPECT_EQ(Price(widget), "MAX");
  EXPECT_EQ(money().amount(), 850);

  Press(widget);
  EXPECT_EQ(upgrade.level, 2);
  EXPECT_EQ(money().amount(), 850);
  // The single pulse comes from the first press, since 1000 - 150 = 850 was the one charge.
  EXPECT_EQ(haptics.pulses.size(), 1u);
  EXPECT_EQ(Price(widget), "MAX");
}

// --- Buying with a video ---

TEST_F(UIUpgradeTest, AWatchedVideoGivesAFreeLevelAndANotWatchedOneNothing) {
  money().Set(200);
  UIUpgrade& widget = Widget();
  Upgrade& upgrade = Bind(widget, 1);
  Press(widget);  // 150 with money
  ASSERT_EQ(widget.lastUpgradePrice, 150);
  ASSERT_TRUE(widget.IsRVOffered()) << "225 is out of reach of 50";

  Press(widget);
  EXPECT_EQ(facade.rewardedShows, std::vector<std::string>{kPlacement});
  EXPECT_EQ(upgrade.level, 2) << "nothing before the outcome";
  facade.Raise(FacadeEvent::VideoSuccess);
  EXPECT_EQ(upgrade.level, 3);
  // A free level records a price of 0, replacing the 150 of the money purchase.
  EXPECT_EQ(widget.lastUpgradePrice, 0);
  EXPECT_EQ(money().amount(), 50);
  EXPECT_EQ(haptics.pulses.size(), 2u);

  // The wallet still holds 50 against a price of 338, so the next level is offered as a video too.
  ASSERT_TRUE(widget.IsRVOffered());
  Press(widget);
  facade.Raise(FacadeEvent::VideoCancel);
  EXPECT_EQ(upgrade.level, 3);
  EXPECT_EQ(haptics.pulses.size(), 2u);
}

TEST_F(UIUpgradeTest, AVideoEndingAfterTheWidgetIsGoneTouchesNothing) {
  w->prefs().SetInt("bubble.THOR.affordable", 1);
  UIUpgrade& widget = Widget();
  Upgrade& upgrade = Bind(widget, 1);
  ASSERT_TRUE(widget.IsRVOffered());
  Press(widget);
  ASSERT_EQ(facade.rewardedShows.size(), 1u);
  // The card goes away between the press and the outcome, and the tick lets the destruction take
  // effect. The upgrade sits on its own object, so its level can still be read afterwards.
  w->Destroy(widget.gameObject());
  w.Tick();

  facade.Raise(FacadeEvent::VideoSuccess);
  EXPECT_EQ(upgrade.level, 1);
  EXPECT_TRUE(haptics.pulses.empty());
  EXPECT_EQ(BubbleAffordable(), 1);
}

// --- Binding ---

TEST_F(UIUpgradeTest, OneWalletSubscriptionPerWidgetEndingWithIt) {
  UIUpgrade& widget = Widget();
  Upgrade& upgrade = Bind(widget, 1);
  ASSERT_EQ(money().onChanged.subscriberCount(), 1u);
  // Init may be repeated on a living card: the old subscription has to end, or each wallet change
  // would refresh the card several times.
  widget.Init(upgrade);
  widget.Init(upgrade);
  EXPECT_EQ(money().onChanged.subscriberCount(), 1u) << "a second Init replaces the first";

  w->Destroy(widget.gameObject());
  w.Tick();
  EXPECT_EQ(money().onChanged.subscriberCount(), 0u);
  money().Add(5);  // no widget left to call
  // The upgrade outlives the card it was bound to, so Refresh must cope with a widget that is
  // gone.
  upgrade.Refresh();
}

TEST_F(UIUpgradeTest, InitGivesEveryPartTheUpgradesColourAndTheBuyHandlerAlone) {
  UIUpgrade& widget = Widget();
  rv::GameObject& hidden = widget.rvObject.get()->transform().GetChild(0)->gameObject();
  auto& hiddenPart = hidden.AddComponent<UIRecolorableUpgrade>();
  int oldHandlerCalls = 0;
  // Added before Bind, so Init has to remove it for the buy handler to stand alone.
  widget.buyButton->AddListener([&] { ++oldHandlerCalls; });
  // Enough for the first price, so the offer part stays inactive and the press buys with money.
  money().Set(1000);
  Upgrade& upgrade = Bind(widget, 0, [](Upgrade& u) { u.color = {0, 0, 1, 1}; });

  EXPECT_EQ(hiddenPart.startColor, (rv::Color{0, 0, 1, 1})) << "inactive parts too";
  EXPECT_EQ(FrameColor(widget), (rv::Color{0, 0, 1, 1}));
  Press(widget);
  EXPECT_EQ(oldHandlerCalls, 0);
  EXPECT_EQ(upgrade.level, 1);
}

}  // namespace
}  // namespace game::test
