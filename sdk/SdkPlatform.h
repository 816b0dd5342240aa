#pragma once

#include <memory>

#include "platform/net/IHttpClient.h"
#include "platform/sdks/IActivityStarter.h"
#include "platform/sdks/IAnalyticsBridge.h"
#include "platform/sdks/IAttributionSdk.h"
#include "platform/sdks/ICrashReporting.h"
#include "platform/sdks/IDeviceServices.h"
#include "platform/sdks/IFacebookSdk.h"
#include "platform/sdks/IGameAnalyticsSdk.h"
#include "platform/sdks/IInAppMessaging.h"
#include "platform/sdks/IPushMessaging.h"
#include "platform/sdks/IRemoteConfigBridge.h"

namespace rv {
class World;
}

namespace sdk {

// The outside SDKs and native services the SDK talks to. A null entry means the service does
// not exist on this device: no remote-configuration bridge class, no push service, and so on;
// every user handles that case.
struct SdkPlatformServices {
  std::shared_ptr<rv::IRemoteConfigBridge> remoteConfig;
  std::shared_ptr<rv::IAnalyticsBridge> analytics;
  std::shared_ptr<rv::IAttributionSdk> attribution;
  std::shared_ptr<rv::ICrashReporting> crashReporting;
  std::shared_ptr<rv::IPushMessaging> pushMessaging;
  std::shared_ptr<rv::IDeviceServices> device;
  std::shared_ptr<rv::IHttpClient> http;
  std::shared_ptr<rv::IFacebookSdk> facebook = nullptr;
  std::shared_ptr<rv::IGameAnalyticsSdk> gameAnalytics = nullptr;
  std::shared_ptr<rv::IInAppMessaging> inAppMessaging = nullptr;
  std::shared_ptr<rv::IActivityStarter> activities = nullptr;
};

// The services in use in the current world, installed once at start-up (or by a test); none
// without a world. Main thread only.
class SdkPlatform {
 public:
  static const SdkPlatformServices& Current();
  // Replaces every service of the world; an empty record removes them all.
  static void Install(rv::World& world, SdkPlatformServices services);
  // The same for the current world; throws std::logic_error without one.
  static void Install(SdkPlatformServices services);
};

}  // namespace sdk
