#include "sdk/Quokit.h"

#include <set>

#include "framework/logging/Log.h"
#include "platform/engine/World.h"
#include "sdk/FirebaseBinding.h"
#include "sdk/FirebaseRemoteConfig.h"
#include "sdk/SdkKeys.h"
#include "sdk/SdkPlatform.h"

namespace sdk {
namespace {

struct ProcessState {
  rv::Ref<Quokit> instance;
  bool wasDestroyed = false;
  std::set<std::string, std::less<>> reportedMissingKeys;
};

ProcessState& State() {
  static ProcessState state;
  return state;
}

void ForwardToCrashReporting(const auto& call) {
  if (Quokit::WasDestroyed()) return;
  if (const auto& crash = SdkPlatform::Current().crashReporting) call(*crash);
}

}  // namespace

Quokit* Quokit::CreateInstance(rv::World& world) {
  ProcessState& state = State();
  if (state.wasDestroyed) return nullptr;
  if (Quokit* existing = state.instance.get()) return existing;
  rv::GameObject& object = world.CreateGameObject(kObjectName);
  world.DontDestroyOnLoad(object);
  Quokit& facade = object.AddComponent<Quokit>();
  state.instance = facade;
  facade.configuration_ = LocalConfiguration::LoadPackaged();
  return &facade;
}

Quokit* Quokit::Instance() { return State().wasDestroyed ? nullptr : State().instance.get(); }

bool Quokit::WasDestroyed() { return State().wasDestroyed; }

std::string Quokit::GetParameter(std::string_view key) {
  if (WasDestroyed()) return {};
  std::string remote = GetRemoteParameter(key);
  return remote.empty() ? GetLocalParameter(key) : remote;
}

std::string Quokit::GetLocalParameter(std::string_view key) {
  const Quokit* facade = Instance();
  if (facade == nullptr) return {};
  const std::string* value = facade->configuration_.Find(key);
  return value ? *value : std::string();
}

bool Quokit::HasLocalParameter(std::string_view key) {
  const Quokit* facade = Instance();
  return facade != nullptr && facade->configuration_.Find(key) != nullptr;
}

std::string Quokit::GetRequiredLocalParameter(std::string_view key) {
  const Quokit* facade = Instance();
  if (facade == nullptr) return {};
  if (const std::string* value = facade->configuration_.Find(key)) return *value;
  auto& reported = State().reportedMissingKeys;
  if (reported.insert(std::string(key)).second) {
    HLOG_ERROR_FORMAT("The SDK configuration has no '{0}'; it is used as empty text", key);
  }
  return {};
}

std::string Quokit::GetRemoteParameter(std::string_view key) {
  return FirebaseRemoteConfig::GetValueForKey(key);
}

std::string Quokit::GetAppId() { return GetLocalParameter(SdkKeys::kAppId); }

void Quokit::SendEvent(const std::string& name) {
  if (!WasDestroyed()) FirebaseBinding::LogEvent(name);
}

void Quokit::SendEvent(const std::string& name, const rv::AnalyticsParameters& parameters) {
  if (!WasDestroyed()) FirebaseBinding::LogEvent(name, parameters);
}

void Quokit::SetProperty(const std::string& name, const std::string& value) {
  if (!WasDestroyed()) FirebaseBinding::SetProperty(name, value);
}

void Quokit::RegisterNotification() { FirebaseBinding::ManualRegisterNotification(); }

void Quokit::CrashlyticsSetCustomKey(const std::string& key, const std::string& value) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.SetCustomKey(key, value); });
}
void Quokit::CrashlyticsSetCustomKey(const std::string& key, std::int32_t value) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.SetCustomKey(key, value); });
}
void Quokit::CrashlyticsSetCustomKey(const std::string& key, float value) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.SetCustomKey(key, value); });
}
void Quokit::CrashlyticsSetCustomKey(const std::string& key, bool value) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.SetCustomKey(key, value); });
}
void Quokit::CrashlyticsLogMessage(const std::string& message) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.Log(message); });
}
void Quokit::CrashlyticsSetUserId(const std::string& id) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.SetUserId(id); });
}
void Quokit::CrashlyticsLogException(const std::exception& exception) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.LogException("exception", exception.what()); });
}
void Quokit::SetCrashlyticsCollectionEnabled(bool enabled) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.SetCollectionEnabled(enabled); });
}

void Quokit::OnDestroy() {
  if (State().instance.get() == this) State().wasDestroyed = true;
}

void Quokit::ResetProcessStateForTesting() { State() = ProcessState{}; }

}  // namespace sdk
