/*
 * Adds up the revenue of impressions and uploads their records through a stored queue. Initialize
 * has to run before TrackImpression, since it replaces both the revenue and the queue with the
 * stored ones. TrackImpression appends a record and calls StartUploading, which begins a chain:
 * SendOldest, OnAnswer, then SendOldest again, at once or through RetryAfter. impressionSending_
 * stays true along the whole chain, so no second one starts; it ends when the queue is empty or
 * there is no server address or HTTP client.
 */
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
#include "sdk/adverts/ImpressionStore.h"
#include "sdk/adverts/LogText.h"

namespace sdk {
namespace {

// One switch for all trackers. It covers the queue only: PassFloors stores the revenue regardless.
bool& PersistenceEnabled() {
  static bool enabled = true;
  return enabled;
}

std::string UnixSecondsText() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// A floor text of "0.5" gives "ad_revenue_over_0_5".
std::string FloorEventName(double floor) {
  std::string text = ConfigValueText::FromReal(floor);
  for (char& c : text) {
    if (c == '.') c = '_';
  }
  return "ad_revenue_over_" + text;
}

// A base of "host/" gives "host/send-data/v1" for MoPub and "host/send-data/ironsource/v1" for
// every other mediation, a missing one included.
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
  // false turns exceptions off: unreadable text gives a discarded value, which is not an object.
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
  // A second run would replace the queue while one of its records may be on its way.
  if (initialized_) return;
  initialized_ = true;
  rv::PlayerPrefs& prefs = world().prefs();
  lifetimeRevenue_ =
      AdConfigNumbers::ParseDecimal(prefs.GetString(AdvertKeys::kLifetimeRevenue)).value_or(0.0);
  ImpressionStore::Loaded stored = ImpressionStore::Read(prefs);
  for (const std::string& problem : stored.problems) {
    HLOG_ERROR(
        "AdImpressionTracker :: DeserializeImpressions :: Can't Deserialize impression list :: " +
        problem);
  }
  impressionList_ = std::move(stored.queue);
  // An older single array, or a page that could not be read: the stored form is made whole.
  if (stored.stale && PersistenceEnabled()) {
    // Comes before the trimming below, which stores its removals one page at a time.
    ImpressionStore::Rewrite(prefs, impressionList_, stored.storedKeys);
  }
  ReadBacklogLimit();
  if (impressionList_.size() > backlogLimit_) {
    // With 1200 records stored and a limit of 1000, the 200 oldest go.
    const std::size_t excess = impressionList_.size() - backlogLimit_;
    HLOG_WARNING_FORMAT(
        "Impressions: the stored backlog holds {0} records, more than the limit of {1} ({2}); "
        "dropped the {3} oldest.",
        impressionList_.size(), backlogLimit_, AdvertKeys::kImpressionBacklogLimit, excess);
    DropOldest(excess);
    droppedThisRun_ = 0;  // said above; the count at the end is of the run's own drops
  }
  if (!SdkSettings::Get(AdvertKeys::kImpressionServerUrl)) {
    HLOG_INFO_FORMAT(
        "Impressions are kept on this device ({0} waiting) until the setting {1} names the "
        "impression server.",
        impressionList_.size(), AdvertKeys::kImpressionServerUrl);
  }
  StartUploading();
}

void AdImpressionTracker::ReadBacklogLimit() {
  const std::optional<std::string> text = SdkSettings::Get(AdvertKeys::kImpressionBacklogLimit);
  if (!text) return;
  const std::optional<double> value = AdConfigNumbers::ParseDecimal(*text);
  // Read as a decimal, so "1e3" gives 1000, while "2.5" and "0" are refused. The upper bound keeps
  // the cast in range.
  if (value && *value >= 1.0 && *value <= 1e9 && *value == std::floor(*value)) {
    backlogLimit_ = static_cast<std::size_t>(*value);
    return;
  }
  HLOG_WARNING_FORMAT(
      "The setting {0} is not a whole number of at least 1; impressions keep the limit of {1}.",
      AdvertKeys::kImpressionBacklogLimit, backlogLimit_);
}

void AdImpressionTracker::TrackImpression(nlohmann::json raw, const std::string& mediation,
                                          std::optional<double> revenue) {
  const double value = revenue && std::isfinite(*revenue) ? *revenue : 0.0;
  lifetimeRevenue_ += value;
  PassFloors();
  // Assigning by key throws on an array or a string, so anything but an object is replaced by an
  // empty one.
  if (!raw.is_object()) raw = nlohmann::json::object();
  const auto& attribution = SdkPlatform::Current().attribution;
  raw["ad_mediation"] = mediation;
  raw["app_id"] = Quokit::GetLocalParameter(SdkKeys::kAppId);
  raw["appsflyer_id"] = attribution ? attribution->GetAppsFlyerId() : std::string();
  raw["server_version"] = kServerVersion;
  raw["event_timestamp"] = UnixSecondsText();
  if (impressionList_.size() >= backlogLimit_) {
    if (droppedThisRun_ == 0) {
      HLOG_WARNING_FORMAT(
          "Impressions: the backlog reached its limit of {0} records ({1}); the oldest are "
          "dropped to make room.",
          backlogLimit_, AdvertKeys::kImpressionBacklogLimit);
    }
    // Makes room for one more: 1000 records at a limit of 1000 drop 1, and the append brings the
    // count back to 1000.
    DropOldest(impressionList_.size() - backlogLimit_ + 1);
  }
  impressionList_.Append(raw);
  StoreAppended();
  StartUploading();
}

void AdImpressionTracker::DropOldest(std::size_t count) {
  for (std::size_t i = 0; i < count && !impressionList_.empty(); ++i) {
    // The answer for a record on its way no longer removes anything.
    if (awaitingAnswer_) frontDropped_ = true;
    StoreRemoved(impressionList_.PopFront());
    ++droppedThisRun_;
  }
}

void AdImpressionTracker::PassFloors() {
  // One impression may pass several floors: a rise from 0 to 0.35 logs 0.1, 0.2 and 0.3 and leaves
  // actualFloor_ at 3. The index is not stored, so after a restart the walk begins at 0 again and
  // LogEventOnce has to keep the events from repeating.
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
  const std::optional<std::string> base = SdkSettings::Get(AdvertKeys::kImpressionServerUrl);
  const auto& http = SdkPlatform::Current().http;
  if (impressionList_.empty() || !base || !http) {
    impressionSending_ = false;  // without a server the records wait (said once at start-up)
    return;
  }
  // A copy, so request_timestamp goes into this request only and the queued record stays as it was
  // stored.
  nlohmann::json record = impressionList_.front();
  record["request_timestamp"] = UnixSecondsText();
  const std::string url = ImpressionUrl(*base, record);
  const rv::Ref<AdImpressionTracker> self(this);
  // Both flags are set before Send, so an answer that comes inside the call finds them ready.
  awaitingAnswer_ = true;
  frontDropped_ = false;
  http->Send(rv::HttpRequest::PostJson(url, ImpressionQueue::Text(record)),
             [self](const rv::HttpResponse& response) {
               if (AdImpressionTracker* tracker = self.get()) tracker->OnAnswer(response);
             });
}

void AdImpressionTracker::OnAnswer(const rv::HttpResponse& response) {
  awaitingAnswer_ = false;
  if (response.error != rv::HttpError::None || response.status != 200) {
    failCount_ += 1.0f;
    // One to four failures in a row give waits of 1, 8, 27 and 64 s.
    const double delay = std::pow(static_cast<double>(failCount_), 3.0);
    HLOG_WARNING_FORMAT(
        "AdImpressionTracker :: SendingImpressionData :: Failed :: {0}; sent again in {1} s.",
        response.error != rv::HttpError::None
            ? "the request failed (" + LogText::Escape(response.errorText) + ")"
            : "the server answered HTTP status " + std::to_string(response.status),
        delay);
    // impressionSending_ stays true during the wait, so a new impression cannot start a second
    // upload.
    StartRoutine(RetryAfter(delay));
    return;
  }
  failCount_ = 0.0f;
  const ServerVerdict verdict = ReadVerdict(response.body);
  if (verdict.ok) {
    HLOG_INFO("AdImpressionTracker :: SendingImpressionData :: OK");
  } else {
    // A refusal in a 200 answer is only logged. The record still leaves the queue below, so it
    // cannot block the ones behind it.
    HLOG_ERROR("AdImpressionTracker :: SendingImpressionData :: Server Error :: " +
               LogText::Escape(verdict.message));
  }
  // When the sent record was dropped meanwhile, the front is another one that has not been sent
  // yet and must stay.
  if (!frontDropped_ && !impressionList_.empty()) StoreRemoved(impressionList_.PopFront());
  frontDropped_ = false;
  SendOldest();
}

rv::Routine AdImpressionTracker::RetryAfter(double gameSeconds) {
  co_await rv::WaitSeconds(gameSeconds);
  // Takes whatever is at the front by then: the failed record may have been dropped during the
  // wait.
  SendOldest();
}

void AdImpressionTracker::StoreAppended() {
  if (PersistenceEnabled()) ImpressionStore::StoreAppended(world().prefs(), impressionList_);
}

void AdImpressionTracker::StoreRemoved(bool firstPageWent) {
  if (PersistenceEnabled()) {
    ImpressionStore::StoreRemoved(world().prefs(), impressionList_, firstPageWent);
  }
}

void AdImpressionTracker::OnDestroy() {
  // Gives the total of the drops that TrackImpression announced only at the first one.
  if (droppedThisRun_ > 0) {
    HLOG_WARNING_FORMAT(
        "Impressions: {0} of the oldest records were dropped this run to keep the backlog within "
        "{1} records.",
        droppedThisRun_, backlogLimit_);
  }
}

}  // namespace sdk
