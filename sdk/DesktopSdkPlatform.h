#pragma once

#include <filesystem>

#include "platform/net/MainThreadPoster.h"
#include "sdk/DesktopDeviceProfile.h"
#include "sdk/SdkPlatform.h"

namespace sdk {

// The outside services of the desktop program: the libcurl HTTP client, remote configuration
// from the setting "remote_config.source", analytics written to analytics.jsonl in the data
// folder, attribution answered as the setting "attribution.conversion" says, crash reporting in
// memory, no push service; a device profile changes the device's answers, the push service, the
// attribution answer and how remote configuration starts. Main thread only.
class DesktopSdkPlatform {
 public:
  static SdkPlatformServices Create(const std::filesystem::path& dataDir,
                                    const DesktopDeviceProfile& device = {});
  // Runs posted work in the frame after it was posted (needs a current world); work posted from
  // another thread first waits for the framework's main-thread queue.
  static rv::MainThreadPoster NextFramePoster();
};

}  // namespace sdk
