/*
 * Assembles the desktop services into one set, installs it in the world, then adds the simulated
 * adverts and the advert layer on top.
 */
#include "sdk/adverts/DesktopSdk.h"

#include "platform/sdks/DesktopActivityStarter.h"
#include "platform/sdks/DesktopFacebookSdk.h"
#include "platform/sdks/DesktopGameAnalyticsSdk.h"
#include "platform/sdks/DesktopInAppMessaging.h"
#include "sdk/DesktopSdkPlatform.h"
#include "sdk/Quokit.h"
#include "sdk/SdkPlatform.h"
#include "sdk/adverts/DesktopAdverts.h"
#include "sdk/adverts/QuokitAdvertLayer.h"

namespace sdk {

std::shared_ptr<rv::SimAdNetwork> DesktopSdk::Install(rv::World& world,
                                                      const DesktopSdkOptions& options) {
  SdkPlatformServices services = DesktopSdkPlatform::Create(options.dataDir, options.device);
  services.facebook =
      std::make_shared<rv::DesktopFacebookSdk>(DesktopSdkPlatform::NextFramePoster());
  services.gameAnalytics = std::make_shared<rv::DesktopGameAnalyticsSdk>();
  services.inAppMessaging = std::make_shared<rv::DesktopInAppMessaging>();
  services.activities = std::make_shared<rv::DesktopActivityStarter>();
  SdkPlatform::Install(world, std::move(services));
  auto network =
      DesktopAdverts::Install(world, options.adNetworkFile, options.advertsFinishByThemselves);
  // The layer goes in last, once this world's SDK services and advert services are both in place.
  Quokit::InstallAdvertLayer(std::make_shared<QuokitAdvertLayer>());
  return network;
}

}  // namespace sdk
