#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/World.h"
#include "platform/sdks/NativeMessages.h"
#include "sdk/AndroidUtils.h"
#include "sdk/FirebaseManager.h"
#include "sdk/IConversionReporter.h"
#include "sdk/Quokit.h"
#include "tests/sdk/SdkTestProcess.h"

namespace sdk {
namespace {

class SilentReporter final : public IConversionReporter {
 public:
  void NotifySubscription(const std::string&) override {}
  void NotifyInAppPurchase(const std::string&) override {}
};

using WorldStateTest = test::SdkTestProcess;

// Each world is one run of the program: the facade, its flags and events, the received
// identifiers, the device answers and the conversion reporter of one world are not seen from
// another, and are still there when the other has gone.
TEST_F(WorldStateTest, ASecondWorldSeesNoneOfTheFirstWorldsSdkState) {
  device->hmsOnly = true;
  Quokit& facade = StartFacade(test::Plist(""));
  AddChild<FirebaseManager>(facade, FirebaseManager::kObjectName);
  rv::NativeMessages::Send({FirebaseManager::kObjectName, "AppInstanceIdReceived", "instance-1"});
  SilentReporter reporter;
  IConversionReporter::SetCurrent(&reporter);
  int starts = 0;
  rv::Subscription counted = Quokit::InitializationStartEvent().Subscribe([&] { ++starts; });
  ASSERT_TRUE(AndroidUtils::IsHmsOnly());

  {
    rv::World second;
    SdkPlatform::Install(services);
    device->hmsOnly = false;
    EXPECT_EQ(Quokit::Instance(), nullptr);
    EXPECT_FALSE(Quokit::WasDestroyed());
    EXPECT_EQ(FirebaseManager::AppInstanceId(), std::nullopt);
    EXPECT_EQ(IConversionReporter::Current(), nullptr);
    EXPECT_FALSE(AndroidUtils::IsHmsOnly());
    Quokit::InitializationStartEvent().Raise();
    EXPECT_EQ(starts, 0);
  }

  EXPECT_EQ(Quokit::Instance(), &facade);
  EXPECT_EQ(FirebaseManager::AppInstanceId(), "instance-1");
  EXPECT_EQ(IConversionReporter::Current(), &reporter);
  EXPECT_TRUE(AndroidUtils::IsHmsOnly());
  Quokit::InitializationStartEvent().Raise();
  EXPECT_EQ(starts, 1);
  IConversionReporter::SetCurrent(nullptr);  // the reporter goes before the world
}

}  // namespace
}  // namespace sdk
