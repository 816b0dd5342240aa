#include "sdk/adverts/AdImpressionTracker.h"

#include <chrono>
#include <cmath>

#include "framework/logging/Log.h"
#include "platform/engine/World.h"
#include "platform/net/HttpRequest.h"
#include "sdk/ConfigValueText.h"
#include "sdk/FirebaseBinding.h"
#include "sdk/Quokit.h"
#include "sdk/SdkKeys.h"
#include "sdk/SdkPlatform.h"
#include "sdk/SdkSettings.h"
#include "sdk/adverts/AdConfigNumbers.h"
#include "sdk/adverts/AdvertKeys.h"
#include "sdk/adverts/LogText.h"

namespace sdk {
namespace {

bool& PersistenceEnabled() {
  static bool enabled = true;
  return enabled;
}

std::string UnixSecondsText() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::string FloorEventName(double floor) {
  std::string text = ConfigValueText::FromReal(floor);
  for (char& c : text) {
    if (c == '.') c = '_';
  }
  return "ad_revenue_over_" + text;
}

std::string ImpressionUrl(std::string base, const nlohmann::json& record) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  const auto mediation = record.find("ad_mediation");
  const bool moPub = mediation != record.end() && mediation->is_string() && *mediation == "MoPub";
  return base + (moPub ? AdImpressionTracker::kMoPubPath : AdImpressionTracker::kIronSourcePath) +
         AdImpressionTracker::kServerVersion;
}

// The server's verdict on a 200 answer: a body that is not a JSON object counts as a status
// other than "ok" with an empty message.
struct ServerVerdict {
  bool ok = false;
  std::string message;
};

ServerVerdict ReadVerdict(const std::string& body) {
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  if (!answer.is_object()) return {};
  const auto status = answer.find("status");
  ServerVerdict verdict;
  verdict.ok = status != answer.end() && status->is_string() && *status == "ok";
  if (const auto message = answer.find("message"); message != answer.end()) {
    verdict.message =
        message->is_string() ? message->get<std::string>() : ImpressionQueue::Text(*message);
  }
  return verdict;
}

}  // namespace

void AdImpressionTracker::SetPersistenceEnabled(bool enabled) { PersistenceEnabled() = enabled; }

void AdImpressionTracker::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  rv::PlayerPrefs& prefs = world().prefs();
  lifetimeRevenue_ =
      AdConfigNumbers::ParseDecimal(prefs.GetString(AdvertKeys::kLifetimeRevenue)).value_or(0.0);
  std::optional<std::string> error;
  impressionList_ =
      ImpressionQueue::FromStoredText(prefs.GetString(AdvertKeys::kImpressionList), error);
  if (error) {
    HLOG_ERROR(
        "AdImpressionTracker :: DeserializeImpressions :: Can't Deserialize impression list :: " +
        LogText::Escape(*error));
  }
  StartRoutine(StoreAtEndOfFrames());
  StartUploading();
}

void AdImpressionTracker::TrackImpression(nlohmann::json raw, const std::string& mediation,
                                          std::optional<double> revenue) {
  const double value = revenue && std::isfinite(*revenue) ? *revenue : 0.0;
  lifetimeRevenue_ += value;
  PassFloors();
  if (!raw.is_object()) raw = nlohmann::json::object();
  const auto& attribution = SdkPlatform::Current().attribution;
  raw["ad_mediation"] = mediation;
  raw["app_id"] = Quokit::GetLocalParameter(SdkKeys::kAppId);
  raw["appsflyer_id"] = attribution ? attribution->GetAppsFlyerId() : std::string();
  raw["server_version"] = kServerVersion;
  raw["event_timestamp"] = UnixSecondsText();
  impressionList_.Append(std::move(raw));
  listChanged_ = true;
  appendedSinceStore_ = true;
  StartUploading();
}

void AdImpressionTracker::PassFloors() {
  while (actualFloor_ < static_cast<int>(revenueFloors.size()) &&
         lifetimeRevenue_ > revenueFloors[static_cast<std::size_t>(actualFloor_)]) {
    FirebaseBinding::LogEventOnce(
        FloorEventName(revenueFloors[static_cast<std::size_t>(actualFloor_)]));
    ++actualFloor_;
  }
  world().prefs().SetString(AdvertKeys::kLifetimeRevenue,
                            ConfigValueText::FromReal(lifetimeRevenue_));
}

void AdImpressionTracker::StartUploading() {
  if (impressionSending_ || impressionList_.empty()) return;
  impressionSending_ = true;
  SendOldest();
}

void AdImpressionTracker::SendOldest() {
  if (impressionList_.empty()) {
    impressionSending_ = false;
    return;
  }
  const std::optional<std::string> base = SdkSettings::Get(AdvertKeys::kImpressionServerUrl);
  const auto& http = SdkPlatform::Current().http;
  if (!base || !http) {
    if (!reportedMissingServer_) {
      reportedMissingServer_ = true;
      HLOG_ERROR(!base ? std::string("Impressions are not sent: the setting ") +
                             AdvertKeys::kImpressionServerUrl + " is not set"
                       : std::string("Impressions are not sent: there is no HTTP client"));
    }
    impressionSending_ = false;
    return;
  }
  impressionList_.SetFrontField("request_timestamp", UnixSecondsText());
  const nlohmann::json& record = impressionList_.front();
  const rv::Ref<AdImpressionTracker> self(this);
  http->Send(rv::HttpRequest::PostJson(ImpressionUrl(*base, record), ImpressionQueue::Text(record)),
             [self](const rv::HttpResponse& response) {
               if (AdImpressionTracker* tracker = self.get()) tracker->OnAnswer(response);
             });
}

void AdImpressionTracker::OnAnswer(const rv::HttpResponse& response) {
  if (response.error != rv::HttpError::None || response.status != 200) {
    failCount_ += 1.0f;
    StartRoutine(RetryAfter(std::pow(static_cast<double>(failCount_), 3.0)));
    return;
  }
  failCount_ = 0.0f;
  const ServerVerdict verdict = ReadVerdict(response.body);
  if (verdict.ok) {
    HLOG_INFO("AdImpressionTracker :: SendingImpressionData :: OK");
  } else {
    HLOG_ERROR("AdImpressionTracker :: SendingImpressionData :: Server Error :: " +
               LogText::Escape(verdict.message));
  }
  impressionList_.PopFront();
  listChanged_ = true;
  SendOldest();
}

rv::Routine AdImpressionTracker::RetryAfter(double gameSeconds) {
  co_await rv::WaitSeconds(gameSeconds);
  SendOldest();
}

void AdImpressionTracker::StoreList(bool force) {
  if (!listChanged_ || !PersistenceEnabled()) return;
  const double now = world().time().realtimeSinceStartup();
  // Removals alone are written at most once per kRemovalStoreSeconds while records remain: a
  // crash then sends a few accepted records again, but a fast drain does not rewrite the whole
  // list for every answer. New records are always written in the frame they arrive.
  if (!force && !appendedSinceStore_ && !impressionList_.empty() &&
      now - lastStoredAt_ < kRemovalStoreSeconds)
    return;
  listChanged_ = false;
  appendedSinceStore_ = false;
  lastStoredAt_ = now;
  rv::PlayerPrefs& prefs = world().prefs();
  if (impressionList_.empty()) {
    prefs.DeleteKey(AdvertKeys::kImpressionList);
  } else {
    prefs.SetString(AdvertKeys::kImpressionList, impressionList_.StoredText());
  }
}

rv::Routine AdImpressionTracker::StoreAtEndOfFrames() {
  while (true) {
    co_await rv::EndOfFrame();
    StoreList(false);
  }
}

void AdImpressionTracker::OnDestroy() { StoreList(true); }

}  // namespace sdk
