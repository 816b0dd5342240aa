#pragma once

#include <filesystem>
#include <string>

namespace Halvora::Utility {

// The engine values the framework reads from any thread.
struct RuntimeValues {
  std::string dataPath;             // read-only application data
  std::string persistentDataPath;   // files kept across launches
  std::string temporaryCachePath;   // files the system may clear
  std::string streamingAssetsPath;  // read-only packaged files
  bool isBatchMode = false;         // running without a window

  // The desktop layout: packaged content under `contentDir`; persistent files, the cache and the
  // global folder under `dataDir` (the player-preference data folder, or one given at start-up).
  static RuntimeValues ForDesktop(const std::filesystem::path& dataDir,
                                  const std::filesystem::path& contentDir, bool isBatchMode);
};

// A cache of the engine's application values. CacheRuntimeValues runs on the main thread at
// start-up; afterwards any thread may read. Reads return copies and are safe at any time.
class Application {
 public:
  static constexpr bool ApplicationIsPlaying = true;
  static constexpr bool IsDevelopmentBuild = false;

  static void CacheRuntimeValues(const RuntimeValues& values);
  static RuntimeValues Values();

  static std::string DataPath() { return Values().dataPath; }
  static std::string PersistentDataPath() { return Values().persistentDataPath; }
  static std::string TemporaryCachePath() { return Values().temporaryCachePath; }
  static std::string StreamingAssetsPath() { return Values().streamingAssetsPath; }
  static bool IsBatchMode() { return Values().isBatchMode; }
};

}  // namespace Halvora::Utility
