/*
 * Forwards analytics calls to the current platform's bridge, which is looked up afresh on each
 * call. Events, properties and consent go through one gate that yields null when they must be
 * skipped; identifier requests go round that gate, and the answer is read back from
 * FirebaseManager.
 */
#include "sdk/FirebaseBinding.h"

#include "platform/engine/World.h"
#include "sdk/AndroidUtils.h"
#include "sdk/FirebaseManager.h"
#include "sdk/SdkKeys.h"
#include "sdk/SdkPlatform.h"

namespace sdk {
namespace {

rv::IAnalyticsBridge* NativeAnalytics() {
  // Checked first, so a Huawei-only device gets null even when a bridge is installed.
  if (AndroidUtils::IsHmsOnly()) return nullptr;
  return SdkPlatform::Current().analytics.get();
}

}  // namespace

void FirebaseBinding::LogEvent(const std::string& name) {
  if (auto* analytics = NativeAnalytics()) analytics->LogEvent(name, nullptr);
}

void FirebaseBinding::LogEvent(const std::string& name, const rv::AnalyticsParameters& parameters) {
  if (auto* analytics = NativeAnalytics()) analytics->LogEvent(name, &parameters);
}

void FirebaseBinding::LogEventOnce(const std::string& name) {
  rv::World* world = rv::World::Current();
  if (world == nullptr) return;
  const std::string key =
      std::string(SdkKeys::kEventTrackedPrefix) + name + SdkKeys::kEventTrackedSuffix;
  if (world->prefs().GetInt(key, 0) != 0) return;
  // Marked before sending, so the event goes out at most once; if the bridge is absent, it is not
  // retried later.
  world->prefs().SetInt(key, 1);
  LogEvent(name);
}

void FirebaseBinding::SetProperty(const std::string& name, const std::string& value) {
  if (auto* analytics = NativeAnalytics()) analytics->SetUserProperty(name, value);
}

void FirebaseBinding::SetConsent(bool granted) {
  if (auto* analytics = NativeAnalytics()) analytics->SetConsent(granted);
}

void FirebaseBinding::RequestAppInstanceId() {
  if (const auto& analytics = SdkPlatform::Current().analytics) analytics->RequestAppInstanceId();
}

std::optional<std::string> FirebaseBinding::GetAppInstanceId() {
  return FirebaseManager::AppInstanceId();
}

}  // namespace sdk
