#include "app/GameSession.h"

#include <exception>

#include "app/ContentTypes.h"
#include "app/FrameworkSession.h"
#include "game/flow/RaceContentCheck.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "sdk/adverts/DesktopSdk.h"

namespace app {

std::filesystem::path GameSession::SceneFile(const std::filesystem::path& contentDir,
                                             const std::filesystem::path& scene) {
  if (scene.has_extension() || scene.has_parent_path()) return scene;
  return contentDir / "scenes" / (scene.string() + ".json");
}

std::unique_ptr<GameSession> GameSession::Open(const GameSessionSettings& settings,
                                               std::string& error) {
  rv::TypeRegistry& registry = rv::TypeRegistry::Global();
  RegisterContentTypes(registry);
  std::unique_ptr<GameSession> session(new GameSession());
  session->library_ = std::make_unique<rv::ContentLibrary>(settings.contentDir, registry);
  const std::filesystem::path sceneFile = SceneFile(settings.contentDir, settings.scene);
  auto scene = session->library_->LoadFile(sceneFile);
  if (!scene.ok()) {
    error = scene.error;
    return nullptr;
  }
  rv::WorldOptions worldOptions;
  if (!settings.prefsDir.empty()) {
    worldOptions.prefs = rv::PlayerPrefs::OpenFile(settings.prefsDir / rv::PlayerPrefs::kFileName);
  }
  session->world_ = std::make_unique<rv::World>(std::move(worldOptions));
  try {
    session->framework_ = std::make_unique<FrameworkSession>(
        settings.frameworkDir.empty() ? rv::PlayerPrefs::DefaultDataDir() : settings.frameworkDir,
        settings.contentDir, settings.headless);
  } catch (const std::exception& failure) {
    error = failure.what();
    return nullptr;
  }
  ConfigureWorld(*session->world_);
  // Before the scene: its advert policy starts the SDK facade when it is created.
  sdk::DesktopSdkOptions sdkOptions;
  sdkOptions.dataDir =
      settings.frameworkDir.empty() ? rv::PlayerPrefs::DefaultDataDir() : settings.frameworkDir;
  sdkOptions.adNetworkFile = settings.contentDir / "config" / "ad_network.json";
  sdkOptions.advertsFinishByThemselves = settings.headless;
  session->adNetwork_ = sdk::DesktopSdk::Install(*session->world_, sdkOptions);
  rv::Random::Shared().InitState(settings.seed);
  session->world_->activeScene().SetPath(sceneFile.string());
  rv::InstantiateAll(*session->world_, *scene.value);
  if (auto broken = game::RaceContentCheck::Check(*session->world_, sceneFile.string())) {
    error = *broken;
    return nullptr;
  }
  return session;
}

GameSession::~GameSession() {
  framework_.reset();
  if (world_) world_->prefs().Save();
  world_.reset();
}

}  // namespace app
