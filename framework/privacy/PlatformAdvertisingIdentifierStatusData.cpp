#include "framework/privacy/PlatformAdvertisingIdentifierStatusData.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/core/PrefsDataContainer.h"
#include "framework/logging/Log.h"
#include "framework/privacy/StoredConsentStatus.h"
#include "framework/utility/CInvoker.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/AdvertisingIdentifier.h"
#include "platform/engine/World.h"

namespace Halvora::Privacy {

struct PlatformAdvertisingIdentifierStatusData::State {
  rv::IAdvertisingIdentifierRequest* request = nullptr;
  std::unique_ptr<IDataContainer> preferences;
  StoredConsentStatus stored;
  rv::Event<ConsentStatus> consentStatusChanged;
  // The outstanding platform request: true when the platform answered, false when it could not.
  std::optional<Utility::TaskCompletionSource<bool>> askingForAdvertisingIdentifier;
  bool receivedCallback = false;
  // Identifies the current request, so answers to an earlier one are ignored.
  std::uint64_t requestNumber = 0;

  // The cached status; Unknown when nothing (or no valid status) is cached.
  ConsentStatus Cached() {
    return stored
        .Read(*preferences, ConsentType::AdvertisingIdentifier,
              "PlatformAdvertisingIdentifierStatusData")
        .value_or(ConsentStatus::Unknown);
  }
  void Cache(ConsentStatus status) {
    StoredConsentStatus::Write(*preferences, ConsentType::AdvertisingIdentifier, status);
  }
};

namespace {

using State = PlatformAdvertisingIdentifierStatusData::State;

// Runs `call` on the state after `seconds` of real time, in a later main-thread turn even for 0;
// dropped when the store is gone by then.
void RunLater(const std::shared_ptr<State>& state, float seconds,
              std::function<void(State&)> call) {
  auto run = [weak = std::weak_ptr<State>(state), call = std::move(call)] {
    if (auto live = weak.lock()) call(*live);
  };
  if (rv::World::Current() == nullptr) {
    run();  // no world, no later turn: nothing could wait for the answer anyway
    return;
  }
  Utility::CInvoker::InvokeDelayed(std::move(run), seconds);
}

void HandleAnswer(const std::shared_ptr<State>& state, std::uint64_t requestNumber,
                  bool trackingEnabled) {
  if (requestNumber != state->requestNumber || state->receivedCallback) return;
  state->receivedCallback = true;
  const ConsentStatus status = trackingEnabled ? ConsentStatus::Granted : ConsentStatus::Denied;
  Utility::TaskCompletionSource<bool> request = *state->askingForAdvertisingIdentifier;
  if (status == state->Cached()) {
    request.TrySetResult(true);
    return;
  }
  state->Cache(status);
  // Raised before the request completes, so that waiters already see the new status announced.
  RunLater(state, PlatformAdvertisingIdentifierStatusData::kChangeDelaySeconds,
           [status, request](State& live) mutable {
             live.consentStatusChanged.Raise(status);
             request.TrySetResult(true);
           });
}

}  // namespace

PlatformAdvertisingIdentifierStatusData::PlatformAdvertisingIdentifierStatusData()
    : PlatformAdvertisingIdentifierStatusData(rv::CurrentAdvertisingIdentifierRequest(),
                                              std::make_unique<PrefsDataContainer>()) {}

PlatformAdvertisingIdentifierStatusData::PlatformAdvertisingIdentifierStatusData(
    rv::IAdvertisingIdentifierRequest& request, std::unique_ptr<IDataContainer> preferences)
    : state_(std::make_shared<State>()) {
  state_->request = &request;
  state_->preferences = std::move(preferences);
  RequestAdvertisingIdentifier();
}

PlatformAdvertisingIdentifierStatusData::~PlatformAdvertisingIdentifierStatusData() = default;

void PlatformAdvertisingIdentifierStatusData::RequestAdvertisingIdentifier() {
  auto& asking = state_->askingForAdvertisingIdentifier;
  if (asking && !asking->IsCompleted()) return;
  asking.emplace();
  state_->receivedCallback = false;
  const std::uint64_t number = ++state_->requestNumber;
  Utility::TaskCompletionSource<bool> request = *asking;

  // The identifier in the answer is dropped here: only the tracking flag is used.
  auto onAnswer = [weak = std::weak_ptr<State>(state_), number](
                      const std::string&, bool trackingEnabled, const std::string& error) {
    auto handle = [weak, number, trackingEnabled, failed = !error.empty()] {
      auto state = weak.lock();
      if (!state) return;
      if (failed) HLOG_WARNING("The advertising-identifier request reported an error.");
      HandleAnswer(state, number, trackingEnabled);
    };
    if (Utility::ThreadUtility::IsMainThread()) {
      handle();
    } else {
      Utility::ThreadUtility::ExecuteOnMainThread(std::move(handle));
    }
  };

  if (!state_->request->RequestAdvertisingIdentifier(std::move(onAnswer))) {
    // Deferred like an answer, so that subscribers added right after creation see the change.
    RunLater(state_, 0.0f, [request](State& live) mutable {
      if (live.Cached() != ConsentStatus::Denied) {
        live.Cache(ConsentStatus::Denied);
        live.consentStatusChanged.Raise(ConsentStatus::Denied);
      }
      request.TrySetResult(false);
    });
    return;
  }
  RunLater(state_, kAnswerTimeoutSeconds, [request](State&) mutable {
    if (request.IsCompleted()) return;
    HLOG_WARNING_FORMAT(
        "The platform did not answer the advertising-identifier request within {0} "
        "s; going on with the cached status.",
        kAnswerTimeoutSeconds);
    request.TrySetResult(false);
  });
}

rv::Subscription PlatformAdvertisingIdentifierStatusData::SubscribeConsentStatusChanged(
    std::function<void(ConsentStatus)> handler) {
  return state_->consentStatusChanged.Subscribe(std::move(handler));
}

Utility::Task<void> PlatformAdvertisingIdentifierStatusData::WaitForInitialization() {
  const auto& asking = state_->askingForAdvertisingIdentifier;
  if (!asking || asking->IsCompleted()) return Utility::Task<void>::FromResult();
  Utility::TaskCompletionSource<void> initialized;
  asking->GetTask().Then(
      [initialized](const Utility::Task<bool>&) mutable { initialized.TrySetResult(); });
  return initialized.GetTask();
}

ConsentStatus PlatformAdvertisingIdentifierStatusData::GetConsentStatus() {
  const ConsentStatus cached = state_->Cached();
  if (cached == ConsentStatus::Unknown) RequestAdvertisingIdentifier();
  return cached;
}

void PlatformAdvertisingIdentifierStatusData::SetConsentStatus(ConsentStatus) {
  HLOG_WARNING(
      "You can't set advertising identifier consent status. This action will have no effect!");
}

}  // namespace Halvora::Privacy
