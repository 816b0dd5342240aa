#include "sdk/adverts/DesktopAdverts.h"

#include <fstream>
#include <sstream>

#include "framework/logging/Log.h"
#include "platform/engine/World.h"
#include "platform/sdks/SimAdNetworkSystem.h"
#include "platform/sdks/SimIronSourceSdk.h"
#include "platform/sdks/SimMoPubSdk.h"
#include "sdk/adverts/AdvertPlatform.h"

namespace sdk {
namespace {

// Either failure, a file that cannot be opened or text that FromJson rejects, ends in a default
// policy, so the caller needs no error path.
rv::SimAdPolicy ReadPolicy(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    HLOG_WARNING("The advert network file " + file.string() +
                 " cannot be read; the defaults are used");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  rv::SimAdPolicyParsed parsed = rv::SimAdPolicy::FromJson(text.str());
  if (!parsed.policy) {
    HLOG_WARNING("The advert network file " + file.string() + " is not used (" + parsed.error +
                 "); the defaults are used");
    return {};
  }
  return *parsed.policy;
}

}  // namespace

std::shared_ptr<rv::SimAdNetwork> DesktopAdverts::Install(rv::World& world,
                                                          const std::filesystem::path& configFile,
                                                          bool finishesByItself) {
  auto network = std::make_shared<rv::SimAdNetwork>(ReadPolicy(configFile));
  network->SetFinishesByItself(finishesByItself);
  world.AddSystem(std::make_unique<rv::SimAdNetworkSystem>(world, network));
  // Only one provider is created per process; both stand-ins share the network, and the one
  // created last listens to it.
  AdvertPlatform::Install(world, {std::make_shared<rv::SimMoPubSdk>(network),
                                  std::make_shared<rv::SimIronSourceSdk>(network),
                                  std::make_shared<rv::RecordingAudienceNetworkSettings>()});
  return network;
}

}  // namespace sdk
