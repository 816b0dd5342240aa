#pragma once

#include <memory>

#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/IAd.h"
#include "framework/crosspromo/WebViewAdCore.h"

namespace Halvora::CrossPromo {

// A full-screen rewarded cross-promotion advert drawn by the web-view plug-in, which reports to
// a listener handed over with the show. Good for one showing: it is destroyed when hidden, with
// GrantReward set before HiddenWithResult and Hidden are raised. Created by RewardedController.
// Always held by std::shared_ptr. Main thread.
class RewardedAd final : public Rewarded, public std::enable_shared_from_this<RewardedAd> {
 public:
  explicit RewardedAd(WebViewAdCore core) : core_(std::move(core)) {}

  const WebViewAdCore& core() const { return core_; }
  const std::string& identifier() const { return core_.identifier(); }
  bool isDestroyed() const { return core_.isDestroyed(); }

  void Show() override;
  void Click() override;
  // The same as a hide without the reward.
  void Hide() override { HideWithResult(false); }
  void Destroy() override;
  void Impress() override { core_.Impress(); }

  void OnExecuted(bool success);
  // Marks the advert destroyed, sets GrantReward, raises HiddenWithResult(grant), then Hidden.
  void HideWithResult(bool grant);

 private:
  WebViewAdCore core_;
};

template <>
struct AdTypeTraits<RewardedAd> {
  static constexpr AdUnit kAdUnit = AdUnit::Rewarded;
};

}  // namespace Halvora::CrossPromo
