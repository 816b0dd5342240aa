/*
 * Checks that platform services belong to a world: what is installed in one is not seen in
 * another, and reads go to the world that is current. Without a world, reads give null services,
 * while installing throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/sdks/FakeDeviceServices.h"
#include "platform/sdks/SimIronSourceSdk.h"
#include "platform/sdks/SimMoPubSdk.h"
#include "sdk/SdkPlatform.h"
#include "sdk/adverts/AdvertPlatform.h"
#include "tests/support/TestWorld.h"

namespace sdk {
namespace {

TEST(PlatformServicesTest, EachWorldHasItsOwnServices) {
  rv::test::TestWorld first;
  auto device = std::make_shared<rv::FakeDeviceServices>();
  auto network = std::make_shared<rv::SimAdNetwork>();
  auto moPub = std::make_shared<rv::SimMoPubSdk>(network);
  SdkPlatformServices services;
  services.device = device;
  SdkPlatform::Install(services);
  AdvertPlatformServices adverts;
  adverts.moPub = moPub;
  AdvertPlatform::Install(adverts);
  {
    // While this inner world lives it is the current one and starts with no services. At the end
    // of the block the outer world is current again, with the services it was given, so the order
    // of construction and destruction matters.
    rv::test::TestWorld second;
    EXPECT_EQ(SdkPlatform::Current().device, nullptr);
    EXPECT_EQ(AdvertPlatform::Current().moPub, nullptr);
    SdkPlatformServices own;
    own.device = std::make_shared<rv::FakeDeviceServices>();
    SdkPlatform::Install(*second, own);
    EXPECT_NE(SdkPlatform::Current().device, device);
  }
  EXPECT_EQ(SdkPlatform::Current().device, device);
  EXPECT_EQ(AdvertPlatform::Current().moPub, moPub);
}

TEST(PlatformServicesTest, WithoutAWorldThereAreNoServicesAndNothingToInstallIn) {
  EXPECT_EQ(SdkPlatform::Current().device, nullptr);
  EXPECT_EQ(AdvertPlatform::Current().ironSource, nullptr);
  EXPECT_THROW(SdkPlatform::Install({}), std::logic_error);
  EXPECT_THROW(AdvertPlatform::Install({}), std::logic_error);
}

}  // namespace
}  // namespace sdk
