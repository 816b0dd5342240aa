#pragma once

#include <memory>

#include "platform/sdks/IAudienceNetworkSettings.h"
#include "platform/sdks/IIronSourceSdk.h"
#include "platform/sdks/IMoPubSdk.h"

namespace rv {
class World;
}

namespace sdk {

// The mediation SDKs the providers talk to. A null entry means the SDK is not in this build;
// its provider then logs one error at initialisation and stays uninitialised.
struct AdvertPlatformServices {
  std::shared_ptr<rv::IMoPubSdk> moPub;
  std::shared_ptr<rv::IIronSourceSdk> ironSource;
  std::shared_ptr<rv::IAudienceNetworkSettings> audienceNetwork;
};

// The services in use in the current world, installed once at start-up (or by a test); none
// without a world. Main thread only.
class AdvertPlatform {
 public:
  static const AdvertPlatformServices& Current();
  static void Install(rv::World& world, AdvertPlatformServices services);
  // The same for the current world; throws std::logic_error without one.
  static void Install(AdvertPlatformServices services);
};

}  // namespace sdk
