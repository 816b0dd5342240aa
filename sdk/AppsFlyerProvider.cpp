/*
 * Connects the attribution SDK to the program: it starts the SDK, receives its answers as named
 * messages, and forwards purchases and the uninstall token. Conversion data ends in
 * OnConversionDataSuccess or OnConversionDataFail, which both set hasConversionData_ and raise
 * receivedConversionData_, so waiting code gets an answer either way. Purchases go through
 * TrackAndVerifyPurchase, which sends subscriptions as events and other products for receipt
 * validation. Validation results come back as messages and are raised on two events that belong to
 * the world, not to one provider.
 */
#include "sdk/AppsFlyerProvider.h"

#include <nlohmann/json.hpp>

#include "framework/logging/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldLocal.h"
#include "platform/sdks/IAttributionSdk.h"
#include "sdk/AndroidUtils.h"
#include "sdk/ConfigValueText.h"
#include "sdk/FirebaseBinding.h"
#include "sdk/IConversionReporter.h"
#include "sdk/PurchaseReceipt.h"
#include "sdk/Quokit.h"
#include "sdk/SdkKeys.h"
#include "sdk/SdkPlatform.h"

namespace sdk {
namespace {

constexpr const char* kAdNetworkProperty = "ad_network";
constexpr const char* kCampaignProperty = "campaign";

// Kept per world so that the static accessors and the message handlers reach the same two events
// without needing a provider instance.
struct ProcessState {
  rv::Event<> purchaseValidateSuccess;
  rv::Event<> purchaseValidateFail;
};

ProcessState& State() { return rv::WorldLocal<ProcessState>::Current(); }

rv::IAttributionSdk* Attribution() { return SdkPlatform::Current().attribution.get(); }

// Parsing runs with exceptions off, so malformed text yields a discarded value, which is not an
// object. Broken JSON, arrays and plain values therefore all return nullopt, while "{}" returns an
// empty map.
std::optional<std::map<std::string, std::string>> DecodeConversionData(const std::string& data) {
  const nlohmann::json document = nlohmann::json::parse(data, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : document.items()) values[key] = ConfigValueText::FromJson(value);
  return values;
}

}  // namespace

// Registering in the constructor means the handlers are in place before Initialize starts the SDK
// that sends the messages.
AppsFlyerProvider::AppsFlyerProvider() { RegisterSdkMessages(); }

void AppsFlyerProvider::RegisterSdkMessages() {
  RegisterMessage(rv::IAttributionSdk::kOnConversionDataSuccess,
                  [this](const rv::MessageArg& data) { OnConversionDataSuccess(data); });
  RegisterMessage(rv::IAttributionSdk::kOnConversionDataFail,
                  [this](const rv::MessageArg& error) { OnConversionDataFail(error); });
  RegisterMessage(rv::IAttributionSdk::kDidFinishValidateReceipt, [](const rv::MessageArg& result) {
    HLOG_INFO([&] { return "didFinishValidateReceipt: " + result; });
    State().purchaseValidateSuccess.Raise();
  });
  RegisterMessage(rv::IAttributionSdk::kDidFinishValidateReceiptWithError,
                  [](const rv::MessageArg& error) {
                    HLOG_INFO([&] { return "didFinishValidateReceiptWithError: " + error; });
                    State().purchaseValidateFail.Raise();
                  });
  RegisterMessage("onAppOpenAttribution", [](const rv::MessageArg& data) {
    HLOG_INFO([&] { return "onAppOpenAttribution: " + data; });
  });
  // Each handler copies the `method` pointer, which stays valid after the loop because it points
  // to a string literal.
  for (const char* method : {"onAppOpenAttributionFailure", "onInviteLinkGenerated",
                             "onInviteLinkGeneratedFailure", "onOpenStoreLinkGenerated"}) {
    RegisterMessage(method, [method](const rv::MessageArg& argument) {
      HLOG_INFO([&] { return std::string(method) + ": " + argument; });
    });
  }
}

void AppsFlyerProvider::Initialize(const std::string& appId, const std::string& devKey) {
  HLOG_INFO("START APPS FLYER INITIALIZE ");
  if (rv::IAttributionSdk* sdk = Attribution()) {
    sdk->InitSdk(devKey, appId, kObjectName);
    // The customer id is set between InitSdk and StartSdk so that the SDK already has it when it
    // starts. A missing or empty id is skipped and the SDK starts without one.
    const std::optional<std::string> instanceId = FirebaseBinding::GetAppInstanceId();
    if (instanceId && !instanceId->empty()) sdk->SetCustomerUserId(*instanceId);
    sdk->StartSdk();
  }
  // Started even when there is no attribution SDK, so that case also ends in a reported failure
  // after the timeout instead of leaving listeners waiting.
  StartRoutine(ConversionTimeout());
  StartUninstallTracking();
  HLOG_INFO("END APPS FLYER INITIALIZE ");
}

rv::Routine AppsFlyerProvider::ConversionTimeout() {
  co_await rv::WaitRealtime(kConversionTimeoutSeconds);
  // Does nothing if an answer of either kind came first. An answer that arrives after the timeout
  // is still handled in full and raises the event again.
  if (!hasConversionData_) OnConversionDataFail("timeout");
}

void AppsFlyerProvider::StartUninstallTracking() {
  const auto& push = SdkPlatform::Current().pushMessaging;
  if (!push) {
    HLOG_INFO("No push-messaging service: uninstall tracking is off");
    return;
  }
  // A token that is already known is sent at once; otherwise the code waits for the service to
  // deliver one.
  if (const std::optional<std::string> token = push->CurrentToken()) {
    SetUninstallToken(*token);
    return;
  }
  // The subscription ends with this component, so the handler never outlives it.
  pushTokenSubscription_ =
      push->SubscribeTokenReceived([this](const std::string& token) { SetUninstallToken(token); });
}

void AppsFlyerProvider::SetUninstallToken(const std::string& token) {
  if (rv::IAttributionSdk* sdk = Attribution()) sdk->UpdateServerUninstallToken(token);
}

void AppsFlyerProvider::OnConversionDataSuccess(const std::string& data) {
  const auto values = DecodeConversionData(data);
  if (!values) {
    HLOG_WARNING("Conversion data that is not a JSON object is treated as a failure");
    // The failure handler sets the flag and raises the event itself, so returning here keeps one
    // message from raising it twice.
    OnConversionDataFail("undecodable conversion data");
    return;
  }
  // "Non-organic" with a media_source of "partner" gives "partner"; "Non-organic" without a
  // source, or any other status, gives "organic". Without af_status both the property and the
  // stored source stay unchanged.
  if (const auto status = values->find("af_status"); status != values->end()) {
    const auto source = values->find("media_source");
    const std::string adSource =
        status->second == "Non-organic" && source != values->end() ? source->second : "organic";
    FirebaseBinding::SetProperty(kAdNetworkProperty, adSource);
    if (rv::World* world = rv::World::Current())
      world->prefs().SetString(SdkKeys::kAdSource, adSource);
  }
  if (const auto campaign = values->find("campaign"); campaign != values->end()) {
    FirebaseBinding::SetProperty(kCampaignProperty, campaign->second);
  }
  // Set before the event is raised, so handlers already see the data as received and a pending
  // timeout finds nothing to do.
  hasConversionData_ = true;
  receivedConversionData_.Raise();
}

void AppsFlyerProvider::OnConversionDataFail(const std::string& error) {
  HLOG_INFO([&] { return "Conversion data failed: " + error; });
  // Only the Firebase property becomes "unknown"; the source stored in the prefs by an earlier
  // success is kept.
  FirebaseBinding::SetProperty(kAdNetworkProperty, "unknown");
  hasConversionData_ = true;
  receivedConversionData_.Raise();
}

void AppsFlyerProvider::AttributeAndOpenStore(
    const std::string& appId, const std::string& campaign,
    const std::map<std::string, std::string>& parameters) {
  if (rv::IAttributionSdk* sdk = Attribution())
    sdk->AttributeAndOpenStore(appId, campaign, parameters, parameters);
}

bool AppsFlyerProvider::PurchaseReportsDisabled() {
  // The comparison is exact, and GetProp returns empty text without a device utility, so reports
  // stay on by default.
  return AndroidUtils::GetProp(SdkKeys::kDebugPurchaseProperty) == "enabled";
}

void AppsFlyerProvider::TrackAndVerifyPurchase(const rv::StorePurchase& purchase) {
  if (PurchaseReportsDisabled()) return;
  // Subscriptions branch off before the receipt is decoded, so they are reported even if their
  // receipt cannot be read.
  if (purchase.type == rv::ProductType::Subscription) {
    TrackSubscription(purchase);
    return;
  }
  const std::optional<PurchaseReceipt> receipt = PurchaseReceipt::Decode(purchase.receipt);
  if (!receipt) {
    HLOG_WARNING(
        "A purchase receipt without decodable json and signature is not sent for validation");
    return;
  }
  // The verdict is not available when this call returns; it arrives through the two validation
  // messages registered in RegisterSdkMessages.
  if (rv::IAttributionSdk* sdk = Attribution()) {
    sdk->ValidateAndSendInAppPurchase(Quokit::GetLocalParameter(SdkKeys::kGooglePublicKey),
                                      receipt->signature, receipt->purchaseData,
                                      purchase.localizedPriceText, purchase.isoCurrencyCode,
                                      nullptr, kObjectName);
  }
  // The reporter is told as soon as the receipt has been decoded, without waiting for the verdict
  // and even when there is no attribution SDK.
  if (IConversionReporter* reporter = IConversionReporter::Current()) {
    reporter->NotifyInAppPurchase(purchase.storeSpecificId);
  }
}

void AppsFlyerProvider::TrackSubscription(const rv::StorePurchase& purchase) {
  if (PurchaseReportsDisabled()) return;
  std::map<std::string, std::string> values{{"af_revenue", purchase.localizedPriceText},
                                            {"af_currency", purchase.isoCurrencyCode},
                                            {"af_content_id", purchase.storeSpecificId}};
  const std::string seenKey =
      std::string(SdkKeys::kSubscriptionSeenPrefix) + purchase.storeSpecificId;
  rv::World* world = rv::World::Current();
  // The key is read before it is written below. The first report of a product therefore carries
  // renewal "false" and stores the key, and later ones carry "true". Without a world nothing can
  // be remembered, so the value is "false".
  const bool seenBefore = world != nullptr && world->prefs().HasKey(seenKey);
  values["renewal"] = seenBefore ? "true" : "false";
  if (world != nullptr && !seenBefore) world->prefs().SetInt(seenKey, 1);
  if (rv::IAttributionSdk* sdk = Attribution()) sdk->SendEvent("af_subscribe", values);
  if (IConversionReporter* reporter = IConversionReporter::Current()) {
    reporter->NotifySubscription(purchase.storeSpecificId);
  }
}

// Returns a reference to the current world's event, so handlers added through it hear results
// received by any provider in that world.
rv::Event<>& AppsFlyerProvider::PurchaseValidateSuccess() {
  return State().purchaseValidateSuccess;
}
rv::Event<>& AppsFlyerProvider::PurchaseValidateFail() { return State().purchaseValidateFail; }

}  // namespace sdk
