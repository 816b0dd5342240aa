#pragma once

#include <filesystem>

namespace app {

// The in-house framework for one program run: main thread, application paths, storage roots,
// application configuration and the framework services (per-frame host, data, consent, assets,
// cross-promotion), started
// once the world exists and shut down (background threads joined) when this object goes. Headless
// runs answer the privacy popup with its accept. Main thread only.
class FrameworkSession {
 public:
  // Throws Halvora::ConfigError when the application configuration cannot be read.
  FrameworkSession(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir,
                   bool headless);
  ~FrameworkSession();
  FrameworkSession(const FrameworkSession&) = delete;
  FrameworkSession& operator=(const FrameworkSession&) = delete;

 private:
  static void RegisterCrossPromotion();
};

}  // namespace app
