#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/Core.h"
#include "framework/crosspromo/ICrossPromoAds.h"
#include "platform/sdks/FakeActivityStarter.h"
#include "platform/sdks/FakeFacebookSdk.h"
#include "platform/sdks/FakeInAppMessaging.h"
#include "platform/sdks/SimAdNetworkSystem.h"
#include "platform/sdks/SimIronSourceSdk.h"
#include "platform/sdks/SimMoPubSdk.h"
#include "sdk/AppsFlyerProvider.h"
#include "sdk/adverts/AdvertPlatform.h"
#include "sdk/adverts/QuokitAdvertLayer.h"
#include "sdk/adverts/ScriptedCrossPromoAds.h"
#include "tests/sdk/ScriptedConsentService.h"
#include "tests/sdk/SdkTestProcess.h"

namespace sdk::test {

// A fresh SDK process for the facade's start-up: the local configuration is the property list
// the test writes, consent comes from a scripted consent service in the framework's registry,
// the social SDK, in-app messaging and activities are recording fakes, and the simulated advert
// network (every load filled after 0.1 s, adverts of 1 s) stands behind both mediation SDKs.
// The player's preferences are kept on disk, so that the program can be launched again.
class StartupTestProcess : public SdkTestProcess {
 protected:
  using ConsentStatus = Halvora::Privacy::ConsentStatus;
  using ConsentType = Halvora::Privacy::ConsentType;

  StartupTestProcess() : SdkTestProcess(RelaunchableWorld::Prefs::OnDisk) {
    setenv("RV_SECRETS_FILE", "/nonexistent/rizuvizer-test-secrets.json", 1);
    unsetenv("RV_IMPRESSIONS_SERVER_URL");
    std::filesystem::create_directories(contentDir_ / "config");
    Halvora::FileUtility::SetRoots(
        Halvora::StorageRoots::ForDesktop(contentDir_ / "data", contentDir_));
    Halvora::Core::ShutDown(true);
    Halvora::Core::Register<ScriptedConsentService, Halvora::Privacy::IConsentService>(consent);
    services.facebook = facebook;
    services.inAppMessaging = inAppMessaging;
    services.activities = activities;
    rv::SimAdPolicy policy;
    policy.fillRate = 1.0;
    policy.loadLatencyMin = policy.loadLatencyMax = 0.1;
    policy.advertSeconds = 1.0;
    policy.watchThroughRate = 1.0;
    network->SetPolicy(policy);
    InstallServices();
    Halvora::CrossPromo::CrossPromoAds::Install(&crossPromo);
    WriteConfiguration("");
  }
  ~StartupTestProcess() override {
    Halvora::CrossPromo::CrossPromoAds::Install(nullptr);
    Halvora::Core::ShutDown(true);
    unsetenv("RV_SECRETS_FILE");
    std::error_code ignored;
    std::filesystem::remove_all(contentDir_, ignored);
  }

  // The packaged property list: the identifiers every start needs (unless left out), then
  // `entries`.
  void WriteConfiguration(std::string_view entries, bool withIdentifiers = true) {
    std::ofstream(contentDir_ / "config" / "AndroidConfiguration.plist")
        << Plist(std::string(withIdentifiers ? kIdentifiers : "") + std::string(entries));
  }

  // Installs the advert layer and starts the facade the way the game does.
  Quokit& Start() {
    layer = std::make_shared<QuokitAdvertLayer>();
    Quokit::InstallAdvertLayer(layer);
    Quokit::StartQuokit();
    return *Quokit::Instance();
  }

  // Ends this run of the program and launches the next one, not started yet: a new world on the
  // same player preferences, with the platform's services installed. The facade and everything
  // of the last run go with its world.
  void LaunchAgain() {
    world.Relaunch();
    InstallServices();
  }
  // A new launch of the program with the same player preferences, started the way the game does.
  Quokit& Relaunch() {
    LaunchAgain();
    return Start();
  }

  // The platform's services, in the current run's world.
  void InstallServices() {
    SdkPlatform::Install(services);
    world->AddSystem(std::make_unique<rv::SimAdNetworkSystem>(*world, network));
    AdvertPlatform::Install({moPub, ironSource, audienceNetwork});
  }

  // Answers the analytics consent (and the others the test needs) as a change of the service.
  void Answer(ConsentType type, ConsentStatus status) { consent->Change(type, status); }

  double Now() { return world->time().realtimeSinceStartup(); }
  void RunFor(double seconds) {
    const double end = Now() + seconds;
    while (Now() < end - 1e-9) world.Tick(0.02);
  }
  void DeliverConversionData() {
    world->SendMessageTo(AppsFlyerProvider::kObjectName, "onConversionDataSuccess", "{}");
  }

  static constexpr std::string_view kIdentifiers =
      "<key>appId</key><string>app.rizuvizer</string>"
      "<key>AppsFlyer_appId</key><string>af-app</string><key>AppsFlyer_devKey</key><string>af-key</"
      "string>"
      "<key>Facebook_appId</key><string>fb-app</string>"
      "<key>MoPub_rewarded</key><string>mp-rewarded</string>"
      "<key>MoPub_interstitial</key><string>mp-interstitial</string>"
      "<key>MoPub_banner</key><string>mp-banner</string>"
      "<key>IronSource_id</key><string>is-key</string>";

  std::shared_ptr<ScriptedConsentService> consent = std::make_shared<ScriptedConsentService>();
  std::shared_ptr<rv::FakeFacebookSdk> facebook = std::make_shared<rv::FakeFacebookSdk>();
  std::shared_ptr<rv::FakeInAppMessaging> inAppMessaging =
      std::make_shared<rv::FakeInAppMessaging>();
  std::shared_ptr<rv::FakeActivityStarter> activities = std::make_shared<rv::FakeActivityStarter>();
  std::shared_ptr<rv::SimAdNetwork> network = std::make_shared<rv::SimAdNetwork>();
  std::shared_ptr<rv::SimMoPubSdk> moPub = std::make_shared<rv::SimMoPubSdk>(network);
  std::shared_ptr<rv::SimIronSourceSdk> ironSource =
      std::make_shared<rv::SimIronSourceSdk>(network);
  std::shared_ptr<rv::RecordingAudienceNetworkSettings> audienceNetwork =
      std::make_shared<rv::RecordingAudienceNetworkSettings>();
  Halvora::CrossPromo::ScriptedCrossPromoAds crossPromo;
  std::shared_ptr<QuokitAdvertLayer> layer;

 private:
  const std::filesystem::path contentDir_ =
      std::filesystem::temp_directory_path() /
      ("rv-startup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

}  // namespace sdk::test
