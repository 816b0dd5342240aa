#pragma once

#include <memory>

#include "platform/sdks/IAudienceNetworkSettings.h"
#include "platform/sdks/IIronSourceSdk.h"
#include "platform/sdks/IMoPubSdk.h"

namespace sdk {

// The mediation SDKs the providers talk to. A null entry means the SDK is not in this build;
// its provider then logs one error at initialisation and stays uninitialised.
struct AdvertPlatformServices {
  std::shared_ptr<rv::IMoPubSdk> moPub;
  std::shared_ptr<rv::IIronSourceSdk> ironSource;
  std::shared_ptr<rv::IAudienceNetworkSettings> audienceNetwork;
};

// The services in use, installed once at start-up (or by a test). Main thread only.
class AdvertPlatform {
 public:
  static const AdvertPlatformServices& Current() { return Slot(); }
  static void Install(AdvertPlatformServices services) { Slot() = std::move(services); }

 private:
  static AdvertPlatformServices& Slot() {
    static AdvertPlatformServices services;
    return services;
  }
};

}  // namespace sdk
