#pragma once

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/net/HttpResponse.h"
#include "sdk/adverts/ImpressionQueue.h"

namespace sdk {

// Reports every paid impression: adds its revenue to the lifetime revenue (with a once-only
// analytics event at each revenue floor passed) and uploads the impression record to the
// impression server, oldest first, one at a time. A record leaves the queue once the server has
// answered 200; an answer other than 200 or a transport error is logged as a warning and sends
// the same record again after failCount^3 seconds of game time. The queue survives restarts in
// "MP_IMP_LIST" and the keys beside it (ImpressionStore), stored after every append and every
// removal.
//
// The server's base address is the setting "impressions.server_url"; without it nothing is sent
// and the records wait (one information line at start-up says so). The queue holds at most the
// setting "impressions.backlog_limit" records (kDefaultBacklogLimit): past it the oldest go, and
// a warning says how many. Lives on the provider's child "AdImpressionTracker". Main thread only.
class AdImpressionTracker final : public rv::Component {
 public:
  static constexpr const char* kObjectName = "AdImpressionTracker";
  static constexpr std::array<double, 7> revenueFloors{0.1, 0.2, 0.3, 0.4, 0.5, 1.0, 2.0};
  static constexpr const char* kServerVersion = "v1";
  static constexpr const char* kMoPubPath = "/send-data/";
  static constexpr const char* kIronSourcePath = "/send-data/ironsource/";
  // About a week of play at a few dozen impressions a day; some 400 KB of stored text.
  static constexpr std::size_t kDefaultBacklogLimit = 1000;

  // Reads the stored revenue and queue and starts uploading.
  void Initialize();
  // Adds the record's fields ("ad_mediation", "app_id", "appsflyer_id", "server_version",
  // "event_timestamp"), queues it and starts uploading. An absent or non-finite revenue counts 0.
  void TrackImpression(nlohmann::json raw, const std::string& mediation,
                       std::optional<double> revenue);

  double lifetimeRevenue() const { return lifetimeRevenue_; }
  int actualFloor() const { return actualFloor_; }
  float failCount() const { return failCount_; }
  bool impressionSending() const { return impressionSending_; }
  const ImpressionQueue& impressionList() const { return impressionList_; }

  std::size_t backlogLimit() const { return backlogLimit_; }

  // The queue is written to the preferences at every append and removal; each write rewrites one
  // page of the queue (ImpressionStore). Switched off only to measure what persistence costs.
  static void SetPersistenceEnabled(bool enabled);

  void OnDestroy() override;

 private:
  void PassFloors();
  void StartUploading();
  void SendOldest();
  void OnAnswer(const rv::HttpResponse& response);
  void ReadBacklogLimit();
  void DropOldest(std::size_t count);
  void StoreAppended();
  void StoreRemoved(bool firstPageWent);
  rv::Routine RetryAfter(double gameSeconds);

  ImpressionQueue impressionList_;
  double lifetimeRevenue_ = 0.0;
  int actualFloor_ = 0;
  float failCount_ = 0.0f;
  bool impressionSending_ = false;
  bool initialized_ = false;
  std::size_t backlogLimit_ = kDefaultBacklogLimit;
  std::size_t droppedThisRun_ = 0;
  bool awaitingAnswer_ = false;  // a record was sent and its answer has not come
  bool frontDropped_ = false;    // ... and that record was dropped meanwhile
};

}  // namespace sdk
