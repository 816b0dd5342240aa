// The simulated SDKs share the network, which can outlive them: work one of them left on the
// network's timeline must not run once it is gone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/sdks/SimAdNetwork.h"
#include "platform/sdks/SimIronSourceSdk.h"
#include "platform/sdks/SimMoPubSdk.h"

namespace rv {
namespace {

struct IronSourceEars : IIronSourceListener {};
struct MoPubEars : IMoPubListener {};

// Each case leaves a call pending on the network (a segment answer, the first rewarded load, a
// retried load, an initialisation answer) and destroys its SDK before the network runs it.
TEST(SimSdkLifetimeTest, WorkLeftOnTheNetworkDoesNotRunOnADestroyedSdk) {
  using Network = std::shared_ptr<SimAdNetwork>;
  struct Case {
    const char* name;
    std::function<void(const Network&)> leavePending;
  };
  const Case cases[] = {
      {"IronSource segment",
       [](const Network& network) {
         IronSourceEars ears;
         SimIronSourceSdk sdk(network);
         sdk.SetListener(&ears);
         sdk.SetSegment({{"level", "3"}});
       }},
      {"IronSource first rewarded load",
       [](const Network& network) {
         SimIronSourceSdk sdk(network);
         sdk.Init("key");
       }},
      {"IronSource retried rewarded load",
       [](const Network& network) {
         network->ScriptLoad(SimAdFormat::Rewarded, {{SimStepKind::LoadFail, 0.0}});
         IronSourceEars ears;
         SimIronSourceSdk sdk(network);
         sdk.SetListener(&ears);
         sdk.Init("key");
         network->Pump();  // the load is asked for and fails; the retry waits on the timeline
         network->Pump();
       }},
      {"MoPub initialisation",
       [](const Network& network) {
         MoPubEars ears;
         SimMoPubSdk sdk(network);
         sdk.SetListener(&ears);
         MoPubSdkConfiguration configuration;
         configuration.adUnitId = "unit";
         sdk.InitializeSdk(configuration);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double now = 0.0;
    auto network = std::make_shared<SimAdNetwork>();
    network->SetClock([&] { return now; });
    c.leavePending(network);
    const int loadsBefore = network->CountCalls("load");
    now += SimIronSourceSdk::kRewardedRetrySeconds + 1.0;
    network->Pump();
    EXPECT_EQ(network->CountCalls("load"), loadsBefore) << "a destroyed SDK asked for a load";
  }
}

}  // namespace
}  // namespace rv
