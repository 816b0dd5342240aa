/*
 * Drives a simulated advert network through time by hand. Each timed test gives the network a
 * clock that reads a local `now`, queues work with Load or Show, moves `now` and calls Pump, which
 * runs the steps that are due and reports them to the listener. Load and Show raise nothing
 * themselves, so a test has to Pump before it looks at events, IsLoaded or Presentation.
 * ScriptLoad goes before the Load whose outcome it fixes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/sdks/SimAdNetwork.h"

namespace rv {
namespace {

struct Recorder {
  // The listener captures `this`, so a Recorder must stay at one address and outlive any Pump that
  // can raise events.
  explicit Recorder(SimAdNetwork& network) {
    network.SetListener([this](const SimAdEvent& event) { events.push_back(event.kind); });
  }
  std::vector<SimStepKind> events;
};

TEST(SimAdNetworkTest, TheShippedConfigurationReads) {
  std::ifstream in(RV_CONTENT_DIR "/config/ad_network.json");
  std::stringstream text;
  text << in.rdbuf();
  const SimAdPolicyParsed parsed = SimAdPolicy::FromJson(text.str());
  ASSERT_TRUE(parsed.policy) << parsed.error;
  EXPECT_EQ(parsed.policy->networks.size(), 3u);
  // One broken rule each: a rate above 1, a minimum above its maximum, a root that is not an
  // object, and a negative cap.
  for (const char* bad : {R"({"fillRate": 1.5})", R"({"loadLatencyMin": 3, "loadLatencyMax": 1})",
                          "[1]", R"({"placementCaps": {"a": -1}})"}) {
    EXPECT_FALSE(SimAdPolicy::FromJson(bad).policy) << bad;
  }
}

// A long session keeps only the last calls, the newest last.
TEST(SimAdNetworkTest, TheCallLogKeepsTheLastCalls) {
  SimAdNetwork network;
  const std::size_t made = SimAdNetwork::kKeptCalls + 10;
  for (std::size_t i = 0; i < made; ++i) network.Load(SimAdFormat::Interstitial);
  network.SetBannerVisible(true);
  EXPECT_EQ(network.calls().size(), SimAdNetwork::kKeptCalls);
  EXPECT_EQ(network.calls().back().text, "banner visible");
  // The made + 1 calls overflow the log by 11, all of them loads, and the banner call takes one of
  // the kept places, which leaves kKeptCalls - 1 loads.
  EXPECT_EQ(network.CountCalls("load interstitial"),
            static_cast<int>(SimAdNetwork::kKeptCalls) - 1);
}

// Fill rate, watch-through rate and caps, over many adverts of a seeded network.
TEST(SimAdNetworkTest, PolicyRatesAndCaps) {
  double now = 0.0;
  SimAdPolicy policy;
  policy.fillRate = 0.5;
  policy.watchThroughRate = 0.25;
  policy.placementCaps["capped"] = 2;
  SimAdNetwork network(policy);
  network.SetClock([&] { return now; });
  Recorder recorder(network);
  int filled = 0, rewards = 0, shows = 0;
  for (int i = 0; i < 400; ++i) {
    network.Load(SimAdFormat::Rewarded);
    // A LoadOk at the back could only come from this Load, because an earlier fill was followed by
    // a show and its own events.
    EXPECT_TRUE(recorder.events.empty() || recorder.events.back() != SimStepKind::LoadOk)
        << "nothing inside the call";
    now += 3.0;
    network.Pump();
    if (!network.IsLoaded(SimAdFormat::Rewarded)) continue;
    ++filled;
    network.Show(SimAdFormat::Rewarded, "p");
    ++shows;
    // Nine seconds in three steps let the advert run to its Close before the next turn loads and
    // shows again.
    for (int k = 0; k < 3; ++k) {
      now += 3.0;
      network.Pump();
    }
  }
  for (SimStepKind kind : recorder.events) rewards += kind == SimStepKind::Reward;
  // The tolerance accepts 168 to 232 fills out of 400. An unfilled turn still counts in the 400
  // but not in the shows below.
  EXPECT_NEAR(filled / 400.0, 0.5, 0.08);
  EXPECT_NEAR(static_cast<double>(rewards) / shows, 0.25, 0.08);
  EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), SimStepKind::Close), shows)
      << "each advert ends";

  EXPECT_FALSE(network.IsCapped("capped"));
  for (int i = 0; i < 2; ++i) {
    // The scripted success keeps the 0.5 fill rate from deciding whether this show happens. With a
    // delay of 0.0 it arrives on the next Pump without moving the clock.
    network.ScriptLoad(SimAdFormat::Interstitial, {{SimStepKind::LoadOk, 0.0}});
    network.Load(SimAdFormat::Interstitial);
    network.Pump();
    network.Show(SimAdFormat::Interstitial, "capped");
    now += 10.0;
    network.Pump();
  }
  EXPECT_TRUE(network.IsCapped("capped"));
}

// In a window the advert waits for its close button: closed early it earns nothing, after the
// countdown it has earned its reward.
TEST(SimAdNetworkTest, WindowedRewardedAdvertsCloseByTheButton) {
  for (const double closeAfter : {2.0, 6.0}) {
    double now = 0.0;
    SimAdNetwork network;
    network.SetClock([&] { return now; });
    network.SetFinishesByItself(false);
    Recorder recorder(network);
    network.ScriptLoad(SimAdFormat::Rewarded, {{SimStepKind::LoadOk, 0.0}});
    network.Load(SimAdFormat::Rewarded);
    network.Pump();
    network.Show(SimAdFormat::Rewarded, "RV_COLLECTX3");
    network.Pump();
    ASSERT_TRUE(network.Presentation());
    EXPECT_EQ(network.Presentation()->placement, "RV_COLLECTX3");
    // Steps of 0.5 are exact in binary, so the last Pump runs at closeAfter itself. The loop
    // leaves `now` half a second later, at 2.5 or 6.5, when the button is pressed.
    for (now = 0.5; now <= closeAfter; now += 0.5) network.Pump();
    EXPECT_TRUE(network.Presentation()) << "it does not close by itself";
    network.CloseByUser();
    now += 10.0;
    network.Pump();
    EXPECT_FALSE(network.Presentation());
    // Exactly one reward counts, so a doubled reward fails the case that closes after the
    // countdown.
    const bool rewarded =
        std::count(recorder.events.begin(), recorder.events.end(), SimStepKind::Reward) == 1;
    EXPECT_EQ(rewarded, closeAfter > network.policy().advertSeconds) << closeAfter;
    EXPECT_EQ(recorder.events.back(), SimStepKind::Close);
  }
}

// While a full-screen advert plays, a second one of either format is refused with the
// failed-to-show callback and an advert loaded for it stays loaded for later.
TEST(SimAdNetworkTest, ASecondFullScreenAdvertIsRefusedWhileOnePlays) {
  for (const SimAdFormat second : {SimAdFormat::Interstitial, SimAdFormat::Rewarded}) {
    double now = 0.0;
    SimAdNetwork network;
    network.SetClock([&] { return now; });
    // Whole events are kept here, since the refusal is checked by format, placement and error as
    // well as by kind.
    std::vector<SimAdEvent> events;
    network.SetListener([&](const SimAdEvent& event) { events.push_back(event); });
    for (const SimAdFormat format : {SimAdFormat::Rewarded, SimAdFormat::Interstitial}) {
      network.ScriptLoad(format, {{SimStepKind::LoadOk, 0.0}});
      network.Load(format);
    }
    network.Pump();
    // Showing the first advert uses up the loaded rewarded one, so a rewarded second needs another
    // load, made below once the first is playing. The interstitial loaded above is still waiting.
    if (second == SimAdFormat::Rewarded) {
      network.ScriptLoad(SimAdFormat::Rewarded, {{SimStepKind::LoadOk, 0.0}});
    }
    network.Show(SimAdFormat::Rewarded, "first");
    network.Pump();
    if (second == SimAdFormat::Rewarded) network.Load(SimAdFormat::Rewarded);
    network.Pump();
    ASSERT_TRUE(network.IsLoaded(second));
    // Drops the load and opening events, so that events[0] can only be the refusal.
    events.clear();
    network.Show(second, "second");
    EXPECT_TRUE(events.empty()) << "nothing inside the call";
    network.Pump();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, SimStepKind::FailToPlay);
    EXPECT_EQ(events[0].format, second);
    EXPECT_EQ(events[0].placement, "second");
    EXPECT_EQ(events[0].error, "another advert is playing");
    EXPECT_TRUE(network.IsLoaded(second));
    ASSERT_TRUE(network.Presentation());
    EXPECT_EQ(network.Presentation()->placement, "first") << "the first advert plays on";

    now += 10.0;
    network.Pump();
    EXPECT_FALSE(network.Presentation());
    // No new Load comes before this show: it plays the advert that the refusal left loaded.
    network.Show(second, "second");
    network.Pump();
    ASSERT_TRUE(network.Presentation());
    EXPECT_EQ(network.Presentation()->placement, "second") << "once it has closed";
  }
}

}  // namespace
}  // namespace rv
