/*
 * Builds one playable session and takes it apart again. Open loads the scene file first, then
 * settles the data folder, creates the world, starts the framework and installs the scene loader
 * and the advert SDK; only then does it put the scene's objects into the world and check them. A
 * failure on the way sets the error and returns null, which destroys the half-built session
 * through the same destructor as a finished one, so that destructor must cope with members never
 * set. The framework is set up through static calls, so two sessions must not overlap.
 */
#include "app/GameSession.h"

#include <exception>
#include <random>
#include <system_error>

#include "app/ContentTypes.h"
#include "framework/assets/AssetsService.h"
#include "framework/assets/IAssetsService.h"
#include "framework/core/Configuration.h"
#include "framework/core/Core.h"
#include "framework/core/DataService.h"
#include "framework/core/FileUtility.h"
#include "framework/core/IDataService.h"
#include "framework/core/PerFrameHostService.h"
#include "framework/crosspromo/AdUnitControllers.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/CrossPromoTargets.h"
#include "framework/crosspromo/ICrossPromoAds.h"
#include "framework/privacy/ConsentService.h"
#include "framework/privacy/IConsentService.h"
#include "framework/privacy/PrivacyRegistration.h"
#include "framework/privacy/SystemLocaleProvider.h"
#include "framework/utility/Application.h"
#include "framework/utility/ThreadUtility.h"
#include "game/flow/RaceContentCheck.h"
#include "platform/engine/Console.h"
#include "platform/engine/ISceneLoader.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/RecordingSoundPlayer.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/render/SdlSoundPlayer.h"
#include "sdk/adverts/DesktopSdk.h"

namespace app {

// The in-house framework for one session, started once the world exists and shut down
// (background threads joined) when this object goes.
class FrameworkSession {
 public:
  // Throws Halvora::ConfigError when the application configuration cannot be read.
  FrameworkSession(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir,
                   bool headless);
  ~FrameworkSession();
  // A copy's destructor would shut down the one shared Core while the original still relied on it.
  FrameworkSession(const FrameworkSession&) = delete;
  FrameworkSession& operator=(const FrameworkSession&) = delete;

 private:
  static void RegisterCrossPromotion();
};

namespace {

constexpr const char* kCrossPromoServiceName = "Halvora.CrossPromo.CrossPromoService";

// A new, empty folder of its own in the system's temporary folder; empty when none can be made.
std::filesystem::path MakeScratchDir() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return {};
  std::random_device entropy;
  // create_directory answers true only for a folder it has just made, so a name that already
  // exists is never adopted; the loop draws another number instead. After 100 failures, for
  // instance in an unwritable folder, the result is empty.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path dir = base / ("rizuvizer-scratch-" + std::to_string(entropy()));
    if (std::filesystem::create_directory(dir, error)) return dir;
  }
  return {};
}

}  // namespace

FrameworkSession::FrameworkSession(const std::filesystem::path& dataDir,
                                   const std::filesystem::path& contentDir, bool headless) {
  using namespace Halvora;
  Utility::ThreadUtility::SetMainThreadId();
  Utility::Application::CacheRuntimeValues(
      Utility::RuntimeValues::ForDesktop(dataDir, contentDir, headless));
  FileUtility::SetRoots(StorageRoots::ForDesktop(dataDir, contentDir));
  // Loading may throw. It comes before the first Register because the destructor does not run for
  // an object whose constructor threw, so nothing would shut down services registered by then.
  Configuration::Install(
      Configuration::LoadFile(contentDir / "config" / Configuration::kDefaultFileName));
  Core::Register<PerFrameHostService>(std::make_shared<PerFrameHostService>());
  Core::Register<DataService, IDataService>(std::make_shared<DataService>());
  Privacy::RegisterPrivacyImplementations();
  Privacy::SystemLocaleProvider::Initialize();
  Core::Register<Privacy::ConsentService, Privacy::IConsentService>(
      std::make_shared<Privacy::ConsentService>(), {Privacy::ConsentService::kFullName});
  Core::Register<Assets::AssetsService, Assets::IAssetsService>(
      std::make_shared<Assets::AssetsService>(), {Assets::AssetsService::kFullName});
  RegisterCrossPromotion();
  // Runs once, after the last registration, so that all the services above are known when
  // initialization begins.
  Core::Initialize();
}

// The cross-promotion service with the program's advert formats and click targets; the advert
// mechanisms take their cross-promotion adverts from it. The shipped configuration names an
// empty catalogue source, so it answers none until a catalogue is configured.
void FrameworkSession::RegisterCrossPromotion() {
  using namespace Halvora::CrossPromo;
  RegisterClickTargets(ClickTargets());
  CrossPromoServiceEnvironment environment;
  environment.createController = &CreateAdUnitController;
  auto service = std::make_shared<CrossPromoService>(std::move(environment));
  // Takes a plain pointer that owns nothing, and takes it before the move below empties the shared
  // pointer. The destructor has to clear it again.
  CrossPromoAds::Install(service.get());
  Halvora::Core::Register<CrossPromoService>(std::move(service), {kCrossPromoServiceName});
}

FrameworkSession::~FrameworkSession() {
  // Cleared before the shutdown, so that the installed pointer does not outlast the service
  // registered with Core.
  Halvora::CrossPromo::CrossPromoAds::Install(nullptr);
  Halvora::Core::ShutDown(true);
}

std::filesystem::path GameSession::SceneFile(const std::filesystem::path& contentDir,
                                             const std::filesystem::path& scene) {
  // With contentDir "content", "race" becomes content/scenes/race.json, while "race.json" and
  // "levels/race" come back unchanged and so are relative to the working folder. A name with a dot
  // inside, such as "race.v2", counts as having an extension and is taken as a file too.
  if (scene.has_extension() || scene.has_parent_path()) return scene;
  return contentDir / "scenes" / (scene.string() + ".json");
}

std::unique_ptr<GameSession> GameSession::Open(const GameSessionSettings& settings,
                                               std::string& error) {
  rv::TypeRegistry& registry = rv::TypeRegistry::Global();
  RegisterContentTypes(registry);
  // The constructor is private, which make_unique cannot reach.
  std::unique_ptr<GameSession> session(new GameSession());
  session->library_ = std::make_unique<rv::ContentLibrary>(settings.contentDir, registry);
  const std::filesystem::path sceneFile = SceneFile(settings.contentDir, settings.scene);
  auto scene = session->library_->LoadFile(sceneFile);
  if (!scene.ok()) {
    error = scene.error;
    return nullptr;
  }
  sdk::DesktopDeviceProfile device;
  if (!settings.deviceFile.empty()) {
    std::optional<sdk::DesktopDeviceProfile> read =
        sdk::DesktopDeviceProfile::Read(settings.deviceFile, error);
    if (!read) return nullptr;
    device = std::move(*read);
    rv::Console::Info("device profile " + settings.deviceFile.filename().string() + ": " +
                      device.Describe());
  }
  std::filesystem::path dataDir = settings.dataDir;
  rv::WorldOptions worldOptions;
  if (!dataDir.empty()) {
    worldOptions.prefs = rv::PlayerPrefs::OpenFile(dataDir / rv::PlayerPrefs::kFileName);
  } else {
    // Remembering the folder in the session is what makes the destructor delete it. A folder given
    // in the settings never gets into scratchDir_, so the player's data is not removed.
    session->scratchDir_ = dataDir = MakeScratchDir();
    if (dataDir.empty()) {
      error = "cannot make a scratch folder in the system's temporary folder";
      return nullptr;
    }
  }
  session->world_ = std::make_unique<rv::World>(std::move(worldOptions));
  if (settings.headless) {
    rv::InstallSoundPlayer(*session->world_, std::make_unique<rv::RecordingSoundPlayer>());
  } else {
    rv::InstallSoundPlayer(*session->world_, rv::OpenSoundOutput(settings.mute));
  }
  if (settings.installServices) settings.installServices(*session->world_);
  // Has to precede the move of the device into the SDK options further down.
  device.ApplyAdvertisingIdentifier();
  try {
    session->framework_ =
        std::make_unique<FrameworkSession>(dataDir, settings.contentDir, settings.headless);
  } catch (const std::exception& failure) {
    // The framework member is still null here, so destroying the session skips the framework and
    // goes on to the world and any scratch folder.
    error = failure.what();
    return nullptr;
  }
  ConfigureWorld(*session->world_);
  rv::ISceneLoader::Install(*session->world_,
                            std::make_unique<rv::SceneLoader>(*session->library_));
  // Before the scene: its advert policy starts the SDK facade when it is created.
  sdk::DesktopSdkOptions sdkOptions;
  sdkOptions.dataDir = dataDir;
  sdkOptions.adNetworkFile = settings.contentDir / "config" / "ad_network.json";
  sdkOptions.advertsFinishByThemselves = settings.headless;
  sdkOptions.device = std::move(device);
  session->adNetwork_ = sdk::DesktopSdk::Install(*session->world_, sdkOptions);
  // Seeded right before the objects are created, so that random numbers drawn during the setup
  // above do not shift the sequence the scene starts with.
  rv::Random::Shared().InitState(settings.seed);
  session->world_->activeScene().SetPath(sceneFile.string());
  rv::InstantiateAll(*session->world_, *scene.value);
  // The rules are checked on the instantiated world, so a scene that breaks them has already been
  // created and is torn down again by the return.
  if (auto broken = game::RaceContentCheck::Check(*session->world_, sceneFile.string())) {
    error = *broken;
    return nullptr;
  }
  return session;
}

// The default order would destroy the advert network first and save nothing, hence the explicit
// resets. The content library is not among them: as a member it goes after this body, so the scene
// loader installed in the world never refers to a library that is gone.
GameSession::~GameSession() {
  framework_.reset();
  // There is no world when Open failed on the scene, the device profile or the scratch folder.
  if (world_) world_->prefs().Save();
  world_.reset();
  adNetwork_.reset();
  if (!scratchDir_.empty()) {
    std::error_code ignored;  // a folder left in the temporary folder harms nobody
    std::filesystem::remove_all(scratchDir_, ignored);
  }
}

}  // namespace app
