/*
 * Routes each consent type to one of two stores: AdvertisingIdentifier to the platform store,
 * everything else to the general one. Either store may be absent; then reads give Unknown, writes
 * do nothing and waiting treats it as ready. Both constructors end by subscribing to the platform
 * store, whose changes are the only ones that raise consentStatusChanged_. Writes to the general
 * store raise nothing here, so a caller that needs an event must raise it.
 */
#include "framework/privacy/ConsentStatusController.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/core/ImplementationRegistry.h"
#include "framework/logging/Log.h"

namespace Halvora::Privacy {
namespace {

// An unregistered name, a std::exception during creation and a null instance all end in a null
// store and the same log message, so a bad configuration costs the saved statuses but does not
// stop construction.
std::unique_ptr<IConsentStatusData> CreateStore(std::string_view typeName) {
  std::unique_ptr<IConsentStatusData> store;
  try {
    auto& registry = ImplementationRegistry<IConsentStatusData>::Instance();
    if (registry.Contains(typeName)) store = registry.Create(typeName);
  } catch (const std::exception& error) {
    HLOG_ERROR(error.what());
  }
  if (!store) {
    HLOG_ERROR_FORMAT(
        "{0} could not create instance of '{1}'. Consent statuses won't be saved. Check '{2}'",
        "ConsentStatusController", typeName, "ConsentConfigNode");
  }
  return store;
}

std::unique_ptr<IAdvertisingIdentifierStatusData> CreatePlatformStore() {
  auto& registry = ImplementationRegistry<IAdvertisingIdentifierStatusData>::Instance();
  const auto names = registry.Names();
  std::unique_ptr<IAdvertisingIdentifierStatusData> store;
  // The first registered implementation is used; if several are registered, the order of Names()
  // decides.
  if (!names.empty()) store = registry.Create(names.front());
  if (!store) {
    HLOG_WARNING_FORMAT(
        "{0} could not find implementation of '{1}' for current platform. Status of "
        "AdvertisingIdentifier consent will stay Unknown.",
        "ConsentStatusController", "IAdvertisingIdentifierStatusData");
  }
  return store;
}

}  // namespace

ConsentStatusController::ConsentStatusController(std::string_view consentStatusDataTypeName)
    : consentStatusData(CreateStore(consentStatusDataTypeName)),
      advertisingIdentifierStatusData(CreatePlatformStore()) {
  SubscribeToAdvertisingIdentifierStore();
}

ConsentStatusController::ConsentStatusController(
    std::unique_ptr<IConsentStatusData> general,
    std::unique_ptr<IAdvertisingIdentifierStatusData> advertisingIdentifier)
    : consentStatusData(std::move(general)),
      advertisingIdentifierStatusData(std::move(advertisingIdentifier)) {
  SubscribeToAdvertisingIdentifierStore();
}

void ConsentStatusController::SubscribeToAdvertisingIdentifierStore() {
  if (!advertisingIdentifierStatusData) return;
  // The store and this subscription are both members: the handler never outlives `this`.
  advertisingIdentifierChanged_ =
      advertisingIdentifierStatusData->SubscribeConsentStatusChanged([this](ConsentStatus status) {
        consentStatusChanged_.Raise(ConsentType::AdvertisingIdentifier, status);
      });
}

rv::Subscription ConsentStatusController::SubscribeConsentStatusChanged(
    std::function<void(ConsentType, ConsentStatus)> handler) {
  return consentStatusChanged_.Subscribe(std::move(handler));
}

// Both waits are requested before either is awaited, so the stores can initialize side by side:
// with waits of two and three seconds, the result can be ready after about three, not five.
Utility::Task<void> ConsentStatusController::WaitForInitialization() {
  Utility::Task<void> advertising = advertisingIdentifierStatusData
                                        ? advertisingIdentifierStatusData->WaitForInitialization()
                                        : Utility::Task<void>::FromResult();
  Utility::Task<void> general = consentStatusData ? consentStatusData->WaitForInitialization()
                                                  : Utility::Task<void>::FromResult();
  Utility::TaskCompletionSource<void> both;
  // The handles are captured by value because this function returns before the continuations may
  // run.
  advertising.Then([general, both](const Utility::Task<void>& first) mutable {
    // A failure of the platform store is reported without waiting for the general one. If both
    // fail, the platform store's exception is the one passed on.
    if (first.IsFaulted()) {
      both.TrySetException(first.Exception());
      return;
    }
    general.Then([both](const Utility::Task<void>& second) mutable {
      if (second.IsFaulted()) {
        both.TrySetException(second.Exception());
      } else {
        both.TrySetResult();
      }
    });
  });
  return both.GetTask();
}

ConsentStatus ConsentStatusController::GetConsentStatus(ConsentType type) {
  if (type == ConsentType::AdvertisingIdentifier) {
    return advertisingIdentifierStatusData ? advertisingIdentifierStatusData->GetConsentStatus()
                                           : ConsentStatus::Unknown;
  }
  return consentStatusData ? consentStatusData->GetConsentStatus(type) : ConsentStatus::Unknown;
}

// Expects a single type. A mask that combines AdvertisingIdentifier with another type fails the
// equality test and would go to the general store, so ConsentService splits masks before calling.
void ConsentStatusController::SetConsentStatus(ConsentType type, ConsentStatus status) {
  if (type == ConsentType::AdvertisingIdentifier) {
    if (advertisingIdentifierStatusData) advertisingIdentifierStatusData->SetConsentStatus(status);
    return;
  }
  if (consentStatusData) consentStatusData->SetConsentStatus(type, status);
}

// Saves the general store only. Without one the answer is false, which ConsentAskOperation logs as
// a failed save.
Utility::Task<bool> ConsentStatusController::SaveConsentStatuses() {
  return consentStatusData ? consentStatusData->SaveConsentStatuses()
                           : Utility::Task<bool>::FromResult(false);
}

}  // namespace Halvora::Privacy
