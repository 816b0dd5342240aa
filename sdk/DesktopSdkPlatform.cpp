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
#include "sdk/SdkSettings.h"

namespace sdk {
namespace {

double RealSeconds() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

rv::MainThreadPoster DesktopSdkPlatform::NextFramePoster() {
  return [](std::function<void()> work) {
    auto schedule = [work = std::move(work)]() mutable {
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

SdkPlatformServices DesktopSdkPlatform::Create(const std::filesystem::path& dataDir) {
  const rv::MainThreadPoster poster = NextFramePoster();
  SdkPlatformServices services;
  // Worker-thread answers only need to reach the main thread's queue.
  services.http = std::make_shared<rv::CurlHttpClient>([](std::function<void()> work) {
    Halvora::Utility::ThreadUtility::ExecuteOnMainThread(std::move(work));
  });
  rv::DesktopRemoteConfigSettings remoteSettings;
  remoteSettings.source = SdkSettings::Get(SdkSettings::kRemoteConfigSource).value_or("");
  services.remoteConfig = std::make_shared<rv::DesktopRemoteConfigBridge>(
      remoteSettings, services.http, poster, &RealSeconds);
  services.analytics = std::make_shared<rv::DesktopAnalyticsBridge>(
      dataDir / rv::DesktopAnalyticsBridge::kFileName, poster);
  services.attribution = std::make_shared<rv::DesktopAttributionSdk>(
      rv::DesktopAttributionSettings::Parse(
          SdkSettings::Get(SdkSettings::kAttributionConversion).value_or("organic")),
      poster);
  services.crashReporting = std::make_shared<rv::DesktopCrashReporting>();
  services.device = std::make_shared<rv::FakeDeviceServices>();
  return services;
}

}  // namespace sdk
