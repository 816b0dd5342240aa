#pragma once

#include <cstdint>
#include <filesystem>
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
  // Where the player's preferences are kept; empty keeps them in memory (nothing is saved).
  std::filesystem::path prefsDir;
  // The framework's data folder (its files and caches); empty: the platform default.
  std::filesystem::path frameworkDir;
  std::uint32_t seed = 1;
  // The window answers the privacy popup through its panel; headless runs accept it by themselves.
  bool headless = true;
};

// One loaded game: the content, a world with the scene in it (checked against the race content
// rules), the framework started for it and the desktop SDK (simulated adverts; headless adverts
// finish by themselves, a window's wait for the player). Destroying it shuts the framework down,
// saves the preferences and tears the world down, in that order. Main thread only.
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

  std::unique_ptr<rv::ContentLibrary> library_;
  std::unique_ptr<rv::World> world_;
  std::unique_ptr<FrameworkSession> framework_;
  std::shared_ptr<rv::SimAdNetwork> adNetwork_;
};

}  // namespace app
