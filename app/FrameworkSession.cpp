/*
 * Brings the Halvora framework up when constructed and shuts it down when destroyed, so the object
 * has to outlive the code that uses the framework's services. The constructor first sets the
 * process-wide values: main thread, runtime values, storage roots and configuration. It then
 * registers the services with Core, and initializes Core last.
 */
#include "app/FrameworkSession.h"

#include <memory>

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

namespace app {
namespace {

constexpr const char* kCrossPromoServiceName = "Halvora.CrossPromo.CrossPromoService";

}  // namespace

FrameworkSession::FrameworkSession(const std::filesystem::path& dataDir,
                                   const std::filesystem::path& contentDir, bool headless) {
  using namespace Halvora;
  Utility::ThreadUtility::SetMainThreadId();
  Utility::Application::CacheRuntimeValues(
      Utility::RuntimeValues::ForDesktop(dataDir, contentDir, headless));
  FileUtility::SetRoots(StorageRoots::ForDesktop(dataDir, contentDir));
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
  // Comes after all registrations, so that the services, cross-promotion included, are in place
  // when Core starts.
  Core::Initialize();
}

// The cross-promotion service with the program's advert formats and click targets; the advert
// mechanisms take their cross-promotion adverts from it. The shipped configuration names an
// empty catalogue source, so it answers none until a catalogue is configured.
void FrameworkSession::RegisterCrossPromotion() {
  using namespace Halvora::CrossPromo;
  RegisterClickTargets(ClickTargets());
  CrossPromoServiceEnvironment environment;
  // Has to be filled in before the environment is moved into the service below.
  environment.createController = &CreateAdUnitController;
  auto service = std::make_shared<CrossPromoService>(std::move(environment));
  // Hands over a raw pointer while service still owns the object; the move on the next line leaves
  // service null, so the two lines cannot be swapped.
  CrossPromoAds::Install(service.get());
  Halvora::Core::Register<CrossPromoService>(std::move(service), {kCrossPromoServiceName});
}

FrameworkSession::~FrameworkSession() {
  // Withdraws the raw pointer before Core shuts down, since Core holds the service's shared
  // pointer and the installed pointer could otherwise outlive the object.
  Halvora::CrossPromo::CrossPromoAds::Install(nullptr);
  Halvora::Core::ShutDown(true);
}

}  // namespace app
