#include "sdk/SdkPlatform.h"

#include <stdexcept>

#include "platform/engine/WorldLocal.h"

namespace sdk {

const SdkPlatformServices& SdkPlatform::Current() {
  static const SdkPlatformServices none;
  const SdkPlatformServices* services = rv::WorldLocal<SdkPlatformServices>::OfCurrentWorld();
  return services != nullptr ? *services : none;
}

void SdkPlatform::Install(rv::World& world, SdkPlatformServices services) {
  rv::WorldLocal<SdkPlatformServices>::Of(world) = std::move(services);
}

void SdkPlatform::Install(SdkPlatformServices services) {
  rv::World* world = rv::World::Current();
  if (world == nullptr) {
    throw std::logic_error("The SDK's services are installed in a world: create the world first.");
  }
  Install(*world, std::move(services));
}

}  // namespace sdk
