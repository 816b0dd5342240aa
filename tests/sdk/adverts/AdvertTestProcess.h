#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/crosspromo/ICrossPromoAds.h"
#include "platform/sdks/SimAdNetworkSystem.h"
#include "platform/sdks/SimIronSourceSdk.h"
#include "platform/sdks/SimMoPubSdk.h"
#include "sdk/FirebaseRemoteConfig.h"
#include "sdk/adverts/AdvertPlatform.h"
#include "sdk/adverts/IronSourceProvider.h"
#include "sdk/adverts/MoPubProvider.h"
#include "sdk/adverts/ScriptedCrossPromoAds.h"
#include "tests/sdk/SdkTestProcess.h"

namespace sdk::test {

enum class ProviderKind { MoPub, IronSource };

inline const char* ProviderName(ProviderKind kind) {
  return kind == ProviderKind::MoPub ? "MoPub" : "IronSource";
}

// A fresh SDK process with the simulated advert network behind both mediation SDKs (every load
// filled after 0.1 s, adverts of 1 s that finish by themselves), a scripted cross-promotion
// source and no impression server.
class AdvertTestProcess : public SdkTestProcess {
 protected:
  AdvertTestProcess() {
    setenv("RV_SECRETS_FILE", "/nonexistent/rizuvizer-test-secrets.json", 1);
    unsetenv("RV_IMPRESSIONS_SERVER_URL");
    rv::SimAdPolicy policy;
    policy.fillRate = 1.0;
    policy.loadLatencyMin = policy.loadLatencyMax = 0.1;
    policy.advertSeconds = 1.0;
    policy.watchThroughRate = 1.0;
    network->SetPolicy(policy);
    world->AddSystem(std::make_unique<rv::SimAdNetworkSystem>(*world, network));
    AdvertPlatform::Install({moPub, ironSource, audienceNetwork});
    Halvora::CrossPromo::CrossPromoAds::Install(&crossPromo);
    facade = &StartFacade(Plist("<key>appId</key><string>app.rizuvizer</string>"));
    AddChild<FirebaseRemoteConfig>(*facade, FirebaseRemoteConfig::kObjectName);
    remoteConfig->ScriptInitialize(rv::FakeRemoteConfigAnswer::Succeed());
    FirebaseRemoteConfig::Initialize();
    remoteConfig->DeliverPending();
  }
  ~AdvertTestProcess() override {
    Halvora::CrossPromo::CrossPromoAds::Install(nullptr);
    AdvertPlatform::Install({});
    unsetenv("RV_SECRETS_FILE");
  }

  // A provider on its child object, consent given, initialised the way the facade does it.
  MediationProvider& CreateProvider(ProviderKind kind) {
    MediationProvider* provider = nullptr;
    if (kind == ProviderKind::MoPub) {
      provider = &AddChild<MoPubProvider>(*facade, MoPubProvider::kObjectName);
    } else {
      provider = &AddChild<IronSourceProvider>(*facade, IronSourceProvider::kObjectName);
    }
    provider->SetConsent(true);
    provider->Initialize(kind == ProviderKind::MoPub
                             ? std::vector<std::string>{"rv-unit", "int-unit", "banner-unit"}
                             : std::vector<std::string>{"app-key"},
                         true);
    return *provider;
  }

  // Remote configuration after one successful fetch.
  void FetchRemote(std::vector<rv::RemoteConfigEntry> entries) {
    remoteConfig->ScriptFetch(rv::FakeRemoteConfigAnswer::List(std::move(entries)));
    FirebaseRemoteConfig::FetchFirebaseRemoteConfig();
    remoteConfig->DeliverPending();
  }

  double Now() { return world->time().realtimeSinceStartup(); }
  // Runs frames of 20 ms until the condition holds or the time is up; answers the condition.
  template <class Condition>
  bool RunUntil(Condition condition, double seconds = 30.0) {
    const double end = Now() + seconds;
    while (!condition() && Now() < end) world.Tick(0.02);
    return condition();
  }
  void RunFor(double seconds) {
    const double end = Now() + seconds;
    while (Now() < end - 1e-9) world.Tick(0.02);
  }

  std::shared_ptr<rv::SimAdNetwork> network = std::make_shared<rv::SimAdNetwork>();
  std::shared_ptr<rv::SimMoPubSdk> moPub = std::make_shared<rv::SimMoPubSdk>(network);
  std::shared_ptr<rv::SimIronSourceSdk> ironSource =
      std::make_shared<rv::SimIronSourceSdk>(network);
  std::shared_ptr<rv::RecordingAudienceNetworkSettings> audienceNetwork =
      std::make_shared<rv::RecordingAudienceNetworkSettings>();
  Halvora::CrossPromo::ScriptedCrossPromoAds crossPromo;
  Quokit* facade = nullptr;
};

}  // namespace sdk::test
