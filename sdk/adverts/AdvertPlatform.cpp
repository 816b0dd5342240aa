/*
 * Keeps one set of mediation SDK services per world in rv::WorldLocal: both installs overwrite
 * that world's set, and Current() reads the set of whichever world is current.
 */
#include "sdk/adverts/AdvertPlatform.h"

#include "platform/engine/WorldLocal.h"

namespace sdk {

const AdvertPlatformServices& AdvertPlatform::Current() {
  return rv::WorldLocal<AdvertPlatformServices>::Current();
}

void AdvertPlatform::Install(rv::World& world, AdvertPlatformServices services) {
  rv::WorldLocal<AdvertPlatformServices>::Of(world) = std::move(services);
}

void AdvertPlatform::Install(AdvertPlatformServices services) {
  rv::WorldLocal<AdvertPlatformServices>::OfCurrentWorldToInstall("The mediation SDKs' platform") =
      std::move(services);
}

}  // namespace sdk
