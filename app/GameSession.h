#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rv {
class ContentLibrary;
class SimAdNetwork;
class World;
}  // namespace rv

namespace app {

class FrameworkSession;

struct GameSessionSettings {
  std::filesystem::path contentDir;
  // A scene file, or a scene's name ("race" for contentDir/scenes/race.json).
  std::filesystem::path scene = "race";
  // Where the player's data lives: the preferences and the files of the framework and the SDK.
  // Empty: nothing of the player's is read or written; the preferences stay in memory and the
  // framework and the SDK get a scratch folder that is removed with the session.
  std::filesystem::path dataDir;
  std::uint32_t seed = 1;
  // The window answers the privacy popup through its panel; headless runs accept it by themselves.
  bool headless = true;
  // Headless runs record their sounds; a window plays them unless muted (or no audio output opens).
  bool mute = false;
  // A device profile (JSON, see sdk::DesktopDeviceProfile) the SDK's device answers come from;
  // empty: the desktop's own.
  std::filesystem::path deviceFile;
  // Runs with the new world before anything starts in it: the window installs its native
  // services there.
  std::function<void(rv::World&)> installServices;
};

// One loaded game, for every command: the content, a world with the scene in it (checked against
// the race content rules, which a scene without a hero roster passes), its scene loader, the
// in-house framework started for it (main thread, application paths, storage roots, application
// configuration; the per-frame host, data, consent, assets and cross-promotion services) and the
// desktop SDK (simulated adverts; headless adverts finish by themselves, a window's wait for the
// player). Destroying it shuts the framework down (background threads joined), saves the
// preferences, tears the world down and removes a scratch folder, in that order. Main thread
// only; one at a time.
class GameSession {
 public:
  // Null, with a one-line `error`, when the scene cannot be loaded, fails the content rules, or
  // the application configuration cannot be read.
  static std::unique_ptr<GameSession> Open(const GameSessionSettings& settings, std::string& error);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  rv::World& world() { return *world_; }
  // The simulated advert network behind the SDK; a window draws what it presents.
  const std::shared_ptr<rv::SimAdNetwork>& adNetwork() const { return adNetwork_; }

  // The scene file a name or path stands for.
  static std::filesystem::path SceneFile(const std::filesystem::path& contentDir,
                                         const std::filesystem::path& scene);

 private:
  GameSession() = default;

  std::filesystem::path scratchDir_;  // empty unless the session made one
  std::unique_ptr<rv::ContentLibrary> library_;
  std::unique_ptr<rv::World> world_;
  std::unique_ptr<FrameworkSession> framework_;
  std::shared_ptr<rv::SimAdNetwork> adNetwork_;
};

}  // namespace app
