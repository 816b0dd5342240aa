#pragma once

#include <filesystem>
#include <memory>

#include "platform/sdks/SimAdNetwork.h"
#include "sdk/DesktopDeviceProfile.h"

namespace rv {
class World;
}

namespace sdk {

// Where the desktop program's SDK finds its files.
struct DesktopSdkOptions {
  std::filesystem::path dataDir;        // analytics.jsonl and other outputs
  std::filesystem::path adNetworkFile;  // content/config/ad_network.json
  // Headless runs finish adverts by themselves; a window draws them and passes false.
  bool advertsFinishByThemselves = true;
  // The device the program pretends to be (`--device FILE`); the desktop's own by default.
  DesktopDeviceProfile device;
};

// One call at program start, before the game scene loads: installs the desktop SDK platform
// (remote configuration, analytics, attribution, crash reporting, HTTP), the social-SDK,
// game-analytics, in-app messaging and Android-activity stand-ins that write their calls on
// the console, the simulated advert network behind both mediation SDKs, and the facade's advert
// layer. The facade itself starts when the game's advert policy is created. Main thread only;
// answers the advert network (a window draws its presentation).
class DesktopSdk {
 public:
  static std::shared_ptr<rv::SimAdNetwork> Install(rv::World& world,
                                                   const DesktopSdkOptions& options);
};

}  // namespace sdk
