/*
 * Builds the set of outside services for the desktop program from the stored settings and a device
 * profile. Create makes one service after another and hands them back together; the HTTP client
 * comes first because the remote configuration bridge shares it. Remote configuration, analytics
 * and attribution get the next-frame poster for their answers, while the HTTP client gets a
 * plainer one that only moves work to the main thread. A service the profile rules out is left
 * null in the result.
 */
#include "sdk/DesktopSdkPlatform.h"

#include <chrono>

#include "framework/logging/Log.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/World.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/sdks/DesktopAnalyticsBridge.h"
#include "platform/sdks/DesktopAttributionSdk.h"
#include "platform/sdks/DesktopCrashReporting.h"
#include "platform/sdks/DesktopRemoteConfigBridge.h"
#include "platform/sdks/FakeDeviceServices.h"
#include "platform/sdks/FakePushMessaging.h"
#include "sdk/SdkSettings.h"

namespace sdk {
namespace {

double RealSeconds() {
  using Clock = std::chrono::steady_clock;
  // The first call fixes the zero point, so times count from then. The steady clock keeps them
  // from jumping when the system time is changed.
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The profile's attribution answer, else the setting's, with the profile's campaign.
rv::DesktopAttributionSettings AttributionOf(const DesktopDeviceProfile& device) {
  // A profile answer of "failure" wins over whatever the setting says; with neither present the
  // answer is "organic".
  rv::DesktopAttributionSettings settings =
      rv::DesktopAttributionSettings::Parse(device.attribution.value_or(
          SdkSettings::Get(SdkSettings::kAttributionConversion).value_or("organic")));
  if (!device.campaign.empty()) settings.campaign = device.campaign;
  return settings;
}

}  // namespace

rv::MainThreadPoster DesktopSdkPlatform::NextFramePoster() {
  return [](std::function<void()> work) {
    // Running the closure moves the work out of it, so each one is good for a single run.
    auto schedule = [work = std::move(work)]() mutable {
      // The world is looked up when the closure runs, not when the work is posted. Work from
      // another thread therefore lands in the world that is current by then, or is dropped with a
      // log entry if there is none.
      rv::World* world = rv::World::Current();
      if (world == nullptr) {
        HLOG_ERROR("An SDK answer was dropped: No world to run a next-frame call in.");
        return;
      }
      world->dispatcher().PostNextFrame(std::move(work));
    };
    // The facade starts while the scene is built, before the first frame drains the queue.
    if (Halvora::Utility::ThreadUtility::IsMainThread()) {
      schedule();
    } else {
      Halvora::Utility::ThreadUtility::ExecuteOnMainThread(std::move(schedule));
    }
  };
}

SdkPlatformServices DesktopSdkPlatform::Create(const std::filesystem::path& dataDir,
                                               const DesktopDeviceProfile& device) {
  const rv::MainThreadPoster poster = NextFramePoster();
  SdkPlatformServices services;
  // Worker-thread answers only need to reach the main thread's queue.
  services.http = std::make_shared<rv::CurlHttpClient>([](std::function<void()> work) {
    Halvora::Utility::ThreadUtility::ExecuteOnMainThread(std::move(work));
  });
  // Missing leaves the pointer null, which FirebaseRemoteConfig::Initialize treats as a class that
  // failed to load. Fails still builds a bridge, but one told to answer its start with a failure.
  if (device.remoteConfig != RemoteConfigStart::Missing) {
    rv::DesktopRemoteConfigSettings remoteSettings;
    remoteSettings.source = SdkSettings::Get(SdkSettings::kRemoteConfigSource).value_or("");
    remoteSettings.startFails = device.remoteConfig == RemoteConfigStart::Fails;
    services.remoteConfig = std::make_shared<rv::DesktopRemoteConfigBridge>(
        remoteSettings, services.http, poster, &RealSeconds);
  }
  services.analytics = std::make_shared<rv::DesktopAnalyticsBridge>(
      dataDir / rv::DesktopAnalyticsBridge::kFileName, poster);
  services.attribution = std::make_shared<rv::DesktopAttributionSdk>(AttributionOf(device), poster);
  services.crashReporting = std::make_shared<rv::DesktopCrashReporting>();
  if (device.pushToken) {
    auto push = std::make_shared<rv::FakePushMessaging>();
    // The token is set before the service is handed over, so whoever receives it finds the token
    // already there.
    push->SetCurrentToken(*device.pushToken);
    services.pushMessaging = std::move(push);
  }
  auto answers = std::make_shared<rv::FakeDeviceServices>();
  answers->hmsOnly = device.huaweiOnly;
  answers->displayMetrics = device.display;
  answers->systemProperties = device.systemProperties;
  services.device = std::move(answers);
  return services;
}

}  // namespace sdk
