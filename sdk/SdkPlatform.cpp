/*
 * Keeps one record of outside services per world. Both installs replace the whole record, so an
 * entry left null in the new one drops the earlier service.
 */
#include "sdk/SdkPlatform.h"

#include "platform/engine/WorldLocal.h"

namespace sdk {

const SdkPlatformServices& SdkPlatform::Current() {
  return rv::WorldLocal<SdkPlatformServices>::Current();
}

void SdkPlatform::Install(rv::World& world, SdkPlatformServices services) {
  rv::WorldLocal<SdkPlatformServices>::Of(world) = std::move(services);
}

void SdkPlatform::Install(SdkPlatformServices services) {
  rv::WorldLocal<SdkPlatformServices>::OfCurrentWorldToInstall("The SDK's platform") =
      std::move(services);
}

}  // namespace sdk
