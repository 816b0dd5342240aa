#pragma once

#include <filesystem>
#include <memory>

#include "platform/sdks/SimAdNetwork.h"

namespace rv {
class World;
}

namespace sdk {

// The desktop program's advert services: one simulated advert network behind both mediation
// SDKs, driven by the world, configured from the advert network file (content/config/
// ad_network.json; a missing or unreadable file leaves the defaults, with one warning naming
// the file). Headless runs finish adverts by themselves; a window passes
// finishesByItself = false and draws SimAdNetwork::Presentation with a close button.
class DesktopAdverts {
 public:
  static std::shared_ptr<rv::SimAdNetwork> Install(rv::World& world,
                                                   const std::filesystem::path& configFile,
                                                   bool finishesByItself = true);
};

}  // namespace sdk
