#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "framework/core/FileUtility.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/sdks/DesktopCrashReporting.h"
#include "platform/sdks/FakeAttributionSdk.h"
#include "platform/sdks/FakeDeviceServices.h"
#include "platform/sdks/FakePushMessaging.h"
#include "platform/sdks/FakeRemoteConfigBridge.h"
#include "platform/sdks/RecordingAnalyticsBridge.h"
#include "sdk/Quokit.h"
#include "sdk/SdkPlatform.h"
#include "tests/sdk/RelaunchableWorld.h"

namespace sdk::test {

// A fresh SDK "process" per test: a new world (the SDK's class-wide state belongs to it),
// recording fakes stand in for every outside service, and packaged content comes from the
// repository's content folder.
class SdkTestProcess : public ::testing::Test {
 protected:
  explicit SdkTestProcess(RelaunchableWorld::Prefs prefs = RelaunchableWorld::Prefs::InMemory)
      : world(prefs) {
    Halvora::FileUtility::SetRoots(
        Halvora::StorageRoots::ForDesktop(std::filesystem::temp_directory_path(), RV_CONTENT_DIR));
    SdkPlatform::Install(services);
  }

  // The facade with the packaged configuration, or with the given property list instead.
  Quokit& StartFacade(std::string_view plist = {}) {
    Quokit* facade = Quokit::CreateInstance(*world);
    // Without an argument the text is empty and the packaged configuration stays in force.
    if (!plist.empty()) facade->SetConfiguration(LocalConfiguration::FromText(plist, "test.plist"));
    return *facade;
  }
  // The world owns the new object, which hangs below the facade; the returned reference is valid
  // while that object exists.
  template <class T>
  T& AddChild(Quokit& facade, const char* name) {
    rv::GameObject& child = world->CreateGameObject(name, &facade.transform());
    return child.AddComponent<T>();
  }

  std::shared_ptr<rv::FakeRemoteConfigBridge> remoteConfig =
      std::make_shared<rv::FakeRemoteConfigBridge>();
  std::shared_ptr<rv::RecordingAnalyticsBridge> analytics =
      std::make_shared<rv::RecordingAnalyticsBridge>();
  std::shared_ptr<rv::FakeAttributionSdk> attribution = std::make_shared<rv::FakeAttributionSdk>();
  std::shared_ptr<rv::DesktopCrashReporting> crash = std::make_shared<rv::DesktopCrashReporting>();
  std::shared_ptr<rv::FakePushMessaging> push = std::make_shared<rv::FakePushMessaging>();
  std::shared_ptr<rv::FakeDeviceServices> device = std::make_shared<rv::FakeDeviceServices>();
  std::shared_ptr<rv::FakeHttpClient> http = std::make_shared<rv::FakeHttpClient>();
  SdkPlatformServices services{remoteConfig, analytics, attribution, crash, push, device, http};
  RelaunchableWorld world;
};

// A property list with one dictionary holding `entries` (the XML between <dict> and </dict>).
inline std::string Plist(std::string_view entries) {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>)") +
         std::string(entries) + "</dict></plist>";
}

}  // namespace sdk::test
