#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace app {

// Counts what a run of the level cycle earned and showed: money added to the wallet, the
// adverts the SDK facade displayed by kind, rewarded videos watched to the reward, and the
// heroes unlocked, in unlock order. Counts from its creation on; main thread only.
class CycleTally {
 public:
  CycleTally();
  CycleTally(const CycleTally&) = delete;
  CycleTally& operator=(const CycleTally&) = delete;

  double moneyEarned() const { return moneyEarned_; }
  int interstitialsShown() const { return interstitialsShown_; }
  int rewardedShown() const { return rewardedShown_; }
  int rewardedWatched() const { return rewardedWatched_; }
  int bannersShown() const { return bannersShown_; }
  const std::vector<std::string>& unlocked() const { return unlocked_; }

 private:
  void OnMoneyChanged();

  double moneyEarned_ = 0.0;
  double lastMoney_ = 0.0;
  int interstitialsShown_ = 0;
  int rewardedShown_ = 0;
  int rewardedWatched_ = 0;
  int bannersShown_ = 0;
  std::vector<std::string> unlocked_;
  std::vector<rv::Subscription> subscriptions_;
};

}  // namespace app
