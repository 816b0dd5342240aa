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
#include "framework/privacy/ConsentService.h"
#include "framework/privacy/IConsentService.h"
#include "framework/privacy/PrivacyRegistration.h"
#include "framework/privacy/SystemLocaleProvider.h"
#include "framework/utility/Application.h"
#include "framework/utility/ThreadUtility.h"

namespace app {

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
  Core::Initialize();
}

FrameworkSession::~FrameworkSession() { Halvora::Core::ShutDown(true); }

}  // namespace app
