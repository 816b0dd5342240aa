/*
 * Carries one purchase from the request for an advertising identifier to a single HTTP POST.
 * TrackSubscription waits for the identifier and moves to the main thread, Report builds and
 * encrypts the record, and Upload stores the body and sends it. A failed encryption, a missing
 * server address or a missing HTTP client ends the report with a log line.
 */
#include "sdk/SubscriptionReporter.h"

#include <atomic>
#include <memory>

#include "framework/logging/Log.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/AdvertisingIdentifier.h"
#include "platform/engine/World.h"
#include "platform/net/HttpRequest.h"
#include "sdk/Quokit.h"
#include "sdk/SdkKeys.h"
#include "sdk/SdkPlatform.h"
#include "sdk/SdkSettings.h"
#include "sdk/SubscriptionCipher.h"
#include "sdk/SubscriptionReport.h"

namespace sdk {
namespace {

// kPath starts with a slash, so trailing ones go first: "host//" gives "host" plus kPath.
std::string ReportUrl(std::string base) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + SubscriptionReporter::kPath;
}

void LogUploadResult(const rv::HttpResponse& response) {
  if (response.error == rv::HttpError::None && response.status == 200) {
    HLOG_INFO("subscription reported");
    return;
  }
  std::string line = "subscription report error " + std::to_string(response.status);
  if (!response.errorText.empty()) line += " (" + response.errorText + ")";
  HLOG_ERROR(line);
}

}  // namespace

void SubscriptionReporter::TrackSubscription(const rv::StorePurchase& purchase) {
  // The platform may answer on any thread and more than once: the first answer is taken to the
  // main thread, and the reporter is looked up again there.
  auto answered = std::make_shared<std::atomic<bool>>(false);
  // The callbacks hold a Ref rather than this, because the component may be destroyed before the
  // answer comes.
  const rv::Ref<SubscriptionReporter> self(this);
  const bool requested = rv::CurrentAdvertisingIdentifierRequest().RequestAdvertisingIdentifier(
      [self, purchase, answered](const std::string& advertisingId, bool, const std::string& error) {
        // exchange returns the former value, so one caller sees false and goes on, even when two
        // answers race.
        if (answered->exchange(true)) return;
        // An error costs the report its identifier, not the report itself.
        const std::string idfa = error.empty() ? advertisingId : std::string();
        Halvora::Utility::ThreadUtility::ExecuteOnMainThread([self, purchase, idfa] {
          if (SubscriptionReporter* reporter = self.get()) reporter->Report(purchase, idfa);
        });
      });
  if (!requested)
    HLOG_WARNING("No advertising identifier can be requested; the subscription is not reported");
}

void SubscriptionReporter::Report(const rv::StorePurchase& purchase,
                                  const std::string& advertisingId) {
  const auto& attribution = SdkPlatform::Current().attribution;
  const std::string record = SubscriptionReport::BuildRecord(
      attribution ? attribution->GetAppsFlyerId() : std::string(), advertisingId, purchase);
  std::string salt;
  try {
    salt = SubscriptionCipher::MakeSalt();
  } catch (const std::exception& error) {
    HLOG_ERROR(std::string("error while encrypting: ") + error.what());
    return;
  }
  // Encrypt refuses a key that is not kKeyBytes long, and the report then ends with the log line
  // below.
  const std::string key = SdkSettings::Get(SdkSettings::kSubscriptionAesKey).value_or("");
  const CipherResult encrypted = SubscriptionCipher::Encrypt(key, salt, record);
  if (!encrypted.ok()) {
    HLOG_ERROR("error while encrypting: " + encrypted.error);
    return;
  }
  // The salt travels in clear beside the data, since it is the initialisation vector that
  // decryption needs.
  Upload(SubscriptionReport::BuildBody(Quokit::GetParameter(SdkKeys::kAppId),
                                       SubscriptionCipher::EncodeBase64(encrypted.cipherText),
                                       salt));
}

void SubscriptionReporter::Upload(const std::string& body) {
  // Stored before the checks below, so the preferences hold the latest body even when it is not
  // sent.
  world().prefs().SetString(SdkKeys::kJsonData, body);
  const std::optional<std::string> base = SdkSettings::Get(SdkSettings::kSubscriptionServerUrl);
  const auto& http = SdkPlatform::Current().http;
  if (!base || !http) {
    HLOG_ERROR(!base
                   ? "subscription report not sent: the setting subscription.server_url is not set"
                   : "subscription report not sent: there is no HTTP client");
    return;
  }
  // The callback is a free function and holds no component, so the answer may come after this one
  // is destroyed.
  http->Send(rv::HttpRequest::PostJson(ReportUrl(*base), body, {{"Accept", "application/json"}}),
             &LogUploadResult);
}

}  // namespace sdk
