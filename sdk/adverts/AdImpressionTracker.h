#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/net/HttpResponse.h"
#include "sdk/adverts/ImpressionQueue.h"

namespace sdk {

// Reports every paid impression: adds its revenue to the lifetime revenue (with a once-only
// analytics event at each revenue floor passed) and uploads the impression record to the
// impression server, oldest first, one at a time. A record leaves the queue once the server has
// answered 200; an answer other than 200 or a transport error sends the same record again after
// failCount^3 seconds of game time. The queue survives restarts in "MP_IMP_LIST".
//
// The server's base address is the setting "impressions.server_url"; without it nothing is sent
// and the records wait. Lives on the provider's child "AdImpressionTracker". Main thread only.
class AdImpressionTracker final : public rv::Component {
 public:
  static constexpr const char* kObjectName = "AdImpressionTracker";
  static constexpr std::array<double, 7> revenueFloors{0.1, 0.2, 0.3, 0.4, 0.5, 1.0, 2.0};
  static constexpr const char* kServerVersion = "v1";
  static constexpr const char* kMoPubPath = "/send-data/";
  static constexpr const char* kIronSourcePath = "/send-data/ironsource/";
  static constexpr double kRemovalStoreSeconds = 1.0;  // real time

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

  // The queue is written to the preferences at the end of every frame that added a record (just
  // before the store's own end-of-frame save), after removals at most once per second, and when
  // the tracker goes away. Switched off only to measure what persistence costs.
  static void SetPersistenceEnabled(bool enabled);

  void OnDestroy() override;

 private:
  void PassFloors();
  void StartUploading();
  void SendOldest();
  void OnAnswer(const rv::HttpResponse& response);
  void StoreList(bool force);
  rv::Routine RetryAfter(double gameSeconds);
  rv::Routine StoreAtEndOfFrames();

  ImpressionQueue impressionList_;
  double lifetimeRevenue_ = 0.0;
  int actualFloor_ = 0;
  float failCount_ = 0.0f;
  bool impressionSending_ = false;
  bool initialized_ = false;
  bool listChanged_ = false;
  bool appendedSinceStore_ = false;
  double lastStoredAt_ = -1e9;
  bool reportedMissingServer_ = false;
};

}  // namespace sdk
