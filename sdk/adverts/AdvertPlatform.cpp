#include "sdk/adverts/AdvertPlatform.h"

#include <stdexcept>

#include "platform/engine/WorldLocal.h"

namespace sdk {

const AdvertPlatformServices& AdvertPlatform::Current() {
  static const AdvertPlatformServices none;
  const AdvertPlatformServices* services = rv::WorldLocal<AdvertPlatformServices>::OfCurrentWorld();
  return services != nullptr ? *services : none;
}

void AdvertPlatform::Install(rv::World& world, AdvertPlatformServices services) {
  rv::WorldLocal<AdvertPlatformServices>::Of(world) = std::move(services);
}

void AdvertPlatform::Install(AdvertPlatformServices services) {
  rv::World* world = rv::World::Current();
  if (world == nullptr) {
    throw std::logic_error("The mediation SDKs are installed in a world: create the world first.");
  }
  Install(*world, std::move(services));
}

}  // namespace sdk
