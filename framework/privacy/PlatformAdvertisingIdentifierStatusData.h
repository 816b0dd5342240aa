#pragma once

#include <functional>
#include <memory>

#include "framework/core/IDataContainer.h"
#include "framework/privacy/IAdvertisingIdentifierStatusData.h"

namespace rv {
class IAdvertisingIdentifierRequest;
}

namespace Halvora::Privacy {

// The AdvertisingIdentifier status derived from the device's advertising-tracking setting: each
// request to the platform turns its tracking flag into Granted or Denied, cached in the player
// preferences under "consent_status_AdvertisingIdentifier". The identifier itself is never kept.
//
// Every change is raised on the main thread in a later turn, never inside the call that caused
// it, so a subscriber added right after creation sees the first one. Answers from other threads
// are marshalled to the main thread. A platform that does not answer within 5 s of real time
// releases WaitForInitialization with the cached status. Needs a world (for its delayed calls).
// Main thread only.
class PlatformAdvertisingIdentifierStatusData final : public IAdvertisingIdentifierStatusData {
 public:
  static constexpr const char* kFullName =
      "Halvora.Privacy.PlatformAdvertisingIdentifierStatusData";
  // Real seconds after which an unanswered request stops holding its waiters.
  static constexpr float kAnswerTimeoutSeconds = 5.0f;
  // The platform answer's change is raised after this many real seconds.
  static constexpr float kChangeDelaySeconds = 0.001f;

  // Over the process-wide request and the current world's preferences. Starts a request.
  PlatformAdvertisingIdentifierStatusData();
  // `request` must outlive this store. Starts a request.
  PlatformAdvertisingIdentifierStatusData(rv::IAdvertisingIdentifierRequest& request,
                                          std::unique_ptr<IDataContainer> preferences);
  ~PlatformAdvertisingIdentifierStatusData() override;

  rv::Subscription SubscribeConsentStatusChanged(
      std::function<void(ConsentStatus)> handler) override;
  Utility::Task<void> WaitForInitialization() override;
  ConsentStatus GetConsentStatus() override;
  void SetConsentStatus(ConsentStatus status) override;

  // Asks the platform again unless a request is outstanding.
  void RequestAdvertisingIdentifier();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace Halvora::Privacy
