/*
 * Starts the remote configuration bridge, takes in its answers and keeps the fetched values for
 * lookup by key. The bridge's messages arrive at the component, which replaces its values and then
 * reports the outcome through FetchSucceeded or FetchFailed. Flags, events and the bridge pointer
 * live in per-world state, so the static functions can use them without an instance, but the
 * values themselves belong to the component. Initialize must run before a fetch, because it is
 * what stores the bridge.
 */
#include "sdk/FirebaseRemoteConfig.h"

#include <memory>

#include "framework/logging/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldLocal.h"
#include "platform/sdks/IRemoteConfigBridge.h"
#include "sdk/AndroidUtils.h"
#include "sdk/SdkPlatform.h"

namespace sdk {
namespace {

struct ProcessState {
  rv::Ref<FirebaseRemoteConfig> instance;
  std::shared_ptr<rv::IRemoteConfigBridge> remoteConfigJava;
  bool initialized = false;
  bool ready = false;
  bool fetched = false;
  rv::Event<> initializedSuccessful;
  rv::Event<> initializedFail;
  rv::Event<> fetchedSuccessful;
  rv::Event<> fetchedFail;
};

ProcessState& State() { return rv::WorldLocal<ProcessState>::Current(); }

}  // namespace

FirebaseRemoteConfig::FirebaseRemoteConfig() { RegisterBridgeMessages(); }

// The component that woke last becomes the instance whose values GetValueForKey reads.
void FirebaseRemoteConfig::Awake() { State().instance = *this; }

FirebaseRemoteConfig* FirebaseRemoteConfig::instance() { return State().instance.get(); }

void FirebaseRemoteConfig::RegisterBridgeMessages() {
  using Bridge = rv::IRemoteConfigBridge;
  // Two message names share each of these handlers or more, so whichever name the bridge uses for
  // an outcome leads to the same result.
  const auto initSucceeded = [](const rv::MessageArg&) { State().initializedSuccessful.Raise(); };
  const auto fetchFailed = [](const rv::MessageArg&) { FetchFailed(); };
  RegisterMessage(Bridge::kOnInitializeSucceeded, initSucceeded);
  RegisterMessage(Bridge::kConfigInitialized, initSucceeded);
  // A failed start takes the path of a failed fetch, so code waiting for a fetch result is told
  // that none is coming.
  RegisterMessage(Bridge::kOnInitializeFailed, fetchFailed);
  RegisterMessage(Bridge::kOnFetchFailed, fetchFailed);
  RegisterMessage(Bridge::kConfigLoadFailed, fetchFailed);
  RegisterMessage(Bridge::kOnFetchSucceeded,
                  [this](const rv::MessageArg&) { ReadValuesFromBridge(); });
  RegisterMessage(Bridge::kConfigJsonReceiver,
                  [this](const rv::MessageArg& text) { ReadValuesFromJson(text); });
}

void FirebaseRemoteConfig::Initialize() {
  ProcessState& state = State();
  // Set before any early return: it records that Initialize was called, not that a bridge was
  // found or has started.
  state.initialized = true;
  if (AndroidUtils::IsHmsOnly()) return;
  state.remoteConfigJava = SdkPlatform::Current().remoteConfig;
  if (!state.remoteConfigJava) {
    HLOG_ERROR_FORMAT("Firebase Remote Config failed to load {0} class", kBridgeClass);
    if (FirebaseRemoteConfig* component = instance()) {
      // The delay lets a caller that subscribes right after Initialize returns still hear the
      // failure. Without a component there is nothing to run the routine on, so the failure is
      // raised at once.
      component->StartRoutine(FailFetchNextFrame());
    } else {
      FetchFailed();
    }
    return;
  }
  state.remoteConfigJava->Initialize(kMinimumFetchIntervalSeconds);
}

rv::Routine FirebaseRemoteConfig::FailFetchNextFrame() {
  co_await rv::NextFrame();
  FetchFailed();
}

void FirebaseRemoteConfig::FetchFirebaseRemoteConfig() {
  if (AndroidUtils::IsHmsOnly()) return;
  // The bridge is null before Initialize and when none could be loaded; the request is then
  // silently ignored.
  if (const auto& bridge = State().remoteConfigJava) bridge->Fetch();
}

std::string FirebaseRemoteConfig::GetValueForKey(std::string_view key) {
  const FirebaseRemoteConfig* component = instance();
  if (component == nullptr) return {};
  const auto found = component->remoteConfigs_.find(key);
  // An unknown key, a missing component and a value that really is empty all give the same empty
  // text.
  return found == component->remoteConfigs_.end() ? std::string() : found->second;
}

void FirebaseRemoteConfig::ReadValuesFromBridge() {
  const auto& bridge = State().remoteConfigJava;
  if (!bridge) {
    FetchFailed();
    return;
  }
  // Collected in a local map first, so an exception halfway through leaves the previous values
  // untouched.
  RemoteConfigValues values;
  try {
    for (rv::RemoteConfigEntry& entry : bridge->GetRemoteConfigs()) {
      values[std::move(entry.key)] = std::move(entry.value);  // a repeated key keeps its last value
    }
  } catch (const std::exception& error) {
    HLOG_ERROR_FORMAT("Remote configuration values could not be read from the bridge: {0}",
                      error.what());
    FetchFailed();
    return;
  }
  remoteConfigs_ = std::move(values);
  FetchSucceeded();
}

void FirebaseRemoteConfig::ReadValuesFromJson(const std::string& text) {
  // Empty text counts as a successful fetch that brought nothing new: the present values stay and
  // the success event is still raised.
  if (text.empty()) {
    FetchSucceeded();
    return;
  }
  RemoteConfigJsonResult result = RemoteConfigJson::Read(text);
  if (!result.values) {
    HLOG_ERROR_FORMAT("Remote configuration ignored, the old values stay: {0}", result.error);
    FetchFailed();
    return;
  }
  // The whole map is replaced, not merged, so keys absent from the new text disappear.
  remoteConfigs_ = std::move(*result.values);
  FetchSucceeded();
}

void FirebaseRemoteConfig::FetchSucceeded() {
  // Both flags are set before the event is raised, so its handlers already see the new state.
  State().ready = true;
  State().fetched = true;
  State().fetchedSuccessful.Raise();
}

void FirebaseRemoteConfig::FetchFailed() {
  // Fetched means that an attempt has ended, well or badly. Ready is left alone, so after one
  // success it stays true through later failures.
  State().fetched = true;
  State().fetchedFail.Raise();
}

bool FirebaseRemoteConfig::FirebaseConfigInitialized() { return State().initialized; }
bool FirebaseRemoteConfig::FirebaseConfigReady() { return State().ready; }
bool FirebaseRemoteConfig::FirebaseConfigFetched() { return State().fetched; }

rv::Event<>& FirebaseRemoteConfig::FirebaseRemoteConfigInitializedSuccessfulEvent() {
  return State().initializedSuccessful;
}
rv::Event<>& FirebaseRemoteConfig::FirebaseRemoteConfigInitializedFailEvent() {
  return State().initializedFail;
}
rv::Event<>& FirebaseRemoteConfig::FirebaseRemoteConfigFetchedSuccessfulEvent() {
  return State().fetchedSuccessful;
}
rv::Event<>& FirebaseRemoteConfig::FirebaseRemoteConfigFetchedFailEvent() {
  return State().fetchedFail;
}

}  // namespace sdk
