/*
 * Plays scripted rewarded shows on both providers and checks that each show ends in one outcome,
 * at the right time and with the right counters. Record stores every provider event with its time,
 * Show makes sure that nothing is decided inside the call, and the parameterised test advances the
 * world until the expected outcomes are in. A separate test covers a show without a loaded video.
 */
#include <gtest/gtest.h>

#include "tests/sdk/adverts/AdvertTestProcess.h"

namespace sdk {
namespace {

using rv::SimAdFormat;
using rv::SimStep;
using rv::SimStepKind;
using test::ProviderKind;

enum class Outcome { Success, Cancel, Fail };

// One scripted show and what must come of it. The number in a step is the delay after the step
// before it, so in CloseThenLateReward the close comes at 1.1 s and the reward at 1.6 s, still
// inside the 1 s wait that follows a close.
struct OutcomeCase {
  const char* name;
  std::vector<SimStep> show;
  std::vector<Outcome> expected;
  // A cancelled show counts in both counters, as in CloseWithoutReward with 1 and 1; a show that
  // fails to play counts in neither.
  int showedDelta;    // change of "quokit_showed_video"
  int canceledDelta;  // change of "quokit_canceled_video"
  bool secondShowAfterClose =
      false;  // a new show 0.3 s after the first close (cancelled by its own script)
};

// GoogleTest finds this overload by its argument type and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const OutcomeCase& script, std::ostream* out) { *out << script.name; }

const std::vector<OutcomeCase>& Cases() {
  static const std::vector<OutcomeCase> cases{
      {"RewardThenClose",
       {{SimStepKind::Shown, 0.1}, {SimStepKind::Reward, 1.0}, {SimStepKind::Close, 0.2}},
       {Outcome::Success},
       1,
       0},
      {"CloseThenLateReward",
       {{SimStepKind::Shown, 0.1}, {SimStepKind::Close, 1.0}, {SimStepKind::Reward, 0.5}},
       {Outcome::Success},
       1,
       0},
      {"CloseWithoutReward",
       {{SimStepKind::Shown, 0.1}, {SimStepKind::Close, 1.0}},
       {Outcome::Cancel},
       1,
       1},
      {"FailToPlay", {{SimStepKind::FailToPlay, 0.1}}, {Outcome::Fail}, 0, 0},
      {"FailToPlayThenClose",
       {{SimStepKind::FailToPlay, 0.1}, {SimStepKind::Close, 0.1}},
       {Outcome::Fail},
       0,
       0},
      {"CloseThenFailToPlay",
       {{SimStepKind::Shown, 0.1}, {SimStepKind::Close, 0.5}, {SimStepKind::FailToPlay, 0.1}},
       {Outcome::Cancel},
       1,
       1},
      {"SecondShowInsideTheWait",
       {{SimStepKind::Shown, 0.1}, {SimStepKind::Reward, 0.5}, {SimStepKind::Close, 0.2}},
       {Outcome::Success, Outcome::Cancel},
       2,
       1,
       true},
  };
  return cases;
}

class ProviderOutcomeTest
    : public test::AdvertTestProcess,
      public ::testing::WithParamInterface<std::tuple<ProviderKind, OutcomeCase>> {
 protected:
  // Subscribes to all three outcome events. The subscriptions are kept in the fixture, since local
  // ones would end with this method.
  void Record(MediationProvider& provider) {
    subscriptions.push_back(provider.VideoSuccessEvent().Subscribe([this] {
      outcomes.push_back({Outcome::Success, Now()});
    }));
    subscriptions.push_back(provider.VideoCaneceledEvent().Subscribe([this] {
      outcomes.push_back({Outcome::Cancel, Now()});
    }));
    subscriptions.push_back(
        provider.VideoFailEvent().Subscribe([this](const std::string& placement) {
          outcomes.push_back({Outcome::Fail, Now()});
          failPlacements.push_back(placement);
        }));
  }
  // Shows and checks that nothing is decided inside the call.
  void Show(MediationProvider& provider, const std::string& placement) {
    const std::size_t before = outcomes.size();
    provider.ShowVideo(placement);
    EXPECT_EQ(outcomes.size(), before) << "an outcome arrived inside the show call";
  }

  std::vector<std::pair<Outcome, double>> outcomes;
  std::vector<std::string> failPlacements;
  std::vector<rv::Subscription> subscriptions;
};

TEST_P(ProviderOutcomeTest, EveryShowEndsInExactlyOneOutcome) {
  const auto& [kind, script] = GetParam();
  MediationProvider& provider = CreateProvider(kind);
  Record(provider);
  ASSERT_TRUE(RunUntil([&] { return provider.IsVideoAvailable("RV_COLLECTX3"); }));
  network->ScriptShow(SimAdFormat::Rewarded, script.show);
  // Scripts are used up in the order in which they are queued, so this one belongs to the second
  // show. That show closes about 0.9 s after the first close, just before the first outcome is
  // due, and the two waits overlap.
  if (script.secondShowAfterClose)
    network->ScriptShow(SimAdFormat::Rewarded,
                        {{SimStepKind::Shown, 0.1}, {SimStepKind::Close, 0.5}});
  rv::PlayerPrefs& prefs = world->prefs();

  Show(provider, "RV_COLLECTX3");
  // A negative value means that the close has not been seen yet.
  double closedAt = -1.0;
  // The limit of 20 s turns a missing outcome into a failed comparison below instead of an endless
  // loop.
  while (Now() < 20.0 && outcomes.size() < script.expected.size()) {
    world.Tick(0.02);
    // Takes the first frame in which the video is no longer showing as the close. This relies on
    // IsVideoShowed being true from the show call on; otherwise the 0.1 s before the Shown step
    // would look like a close.
    if (closedAt < 0.0 && !provider.IsVideoShowed() && network->CountCalls("show rewarded") == 1)
      closedAt = Now();
    if (script.secondShowAfterClose && closedAt >= 0.0 &&
        network->CountCalls("show rewarded") == 1 && Now() >= closedAt + 0.3) {
      ASSERT_TRUE(provider.IsVideoAvailable("RV_COLLECTX3"))
          << "the next video loads after the close";
      Show(provider, "RV_COLLECTX3");
    }
  }
  RunFor(3.0);  // nothing more may come

  std::vector<Outcome> got;
  for (const auto& [outcome, at] : outcomes) got.push_back(outcome);
  EXPECT_EQ(got, script.expected);
  // Failures do not wait for a close and are left out. For the others the tolerance of 0.05 s
  // covers the 0.02 s steps in which time advances.
  if (!outcomes.empty() && outcomes.front().first != Outcome::Fail) {
    EXPECT_NEAR(outcomes.front().second - closedAt, 1.0, 0.05)
        << "the outcome comes 1 s of real time after the close";
  }
  for (const std::string& placement : failPlacements) EXPECT_EQ(placement, "RV_COLLECTX3");
  // The counters start at 0 here, so their values can be compared with the expected changes
  // directly.
  EXPECT_EQ(prefs.GetInt("quokit_showed_video"), script.showedDelta);
  EXPECT_EQ(prefs.GetInt("quokit_canceled_video"), script.canceledDelta);
}

// Runs each of the seven scripts on both providers, 14 tests in all. GoogleTest accepts only
// letters, digits and underscores in these names and needs them to be unique, which case names
// must respect.
INSTANTIATE_TEST_SUITE_P(Scripts, ProviderOutcomeTest,
                         ::testing::Combine(::testing::Values(ProviderKind::MoPub,
                                                              ProviderKind::IronSource),
                                            ::testing::ValuesIn(Cases())),
                         [](const auto& param) {
                           return std::string(test::ProviderName(std::get<0>(param.param))) + "_" +
                                  std::get<1>(param.param).name;
                         });

class ShowWithoutVideoTest : public test::AdvertTestProcess {};

// Without a video the show fails after the end of the frame, with the requested placement.
TEST_F(ShowWithoutVideoTest, FailsAfterTheFrameForBothProviders) {
  for (ProviderKind kind : {ProviderKind::MoPub, ProviderKind::IronSource}) {
    rv::SimAdPolicy empty = network->policy();
    // The policy is set before the provider exists, so that even its first load finds no advert.
    empty.fillRate = 0.0;
    network->SetPolicy(empty);
    MediationProvider& provider = CreateProvider(kind);
    RunFor(0.5);
    std::vector<std::string> fails;
    rv::Subscription sub =
        provider.VideoFailEvent().Subscribe([&](const std::string& p) { fails.push_back(p); });
    provider.ShowVideo("RV_NEW_UNLOCK");
    EXPECT_TRUE(fails.empty());
    world.Tick(0.02);
    EXPECT_EQ(fails, std::vector<std::string>{"RV_NEW_UNLOCK"}) << test::ProviderName(kind);
    world->Destroy(provider.gameObject());
    world.Tick(0.02);
  }
}

}  // namespace
}  // namespace sdk
