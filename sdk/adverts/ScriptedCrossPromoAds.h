#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "framework/crosspromo/ICrossPromoAds.h"

namespace Halvora::CrossPromo {

// A cross-promotion advert whose outcome the test decides: Show only records the call; the test
// then calls FinishShown, FinishHidden or FinishFailed (each raises at once, as the service's
// later callback would).
class ScriptedAd : public Rewarded {
 public:
  explicit ScriptedAd(AdUnit unit) : unit_(unit) {}
  AdUnit unit() const { return unit_; }

  void Show() override { ++showCalls; }
  void Click() override { clicked_.Raise(); }
  void Hide() override { ++hideCalls; }
  void Destroy() override { ++destroyCalls; }
  void Impress() override { ++impressCalls; }

  void FinishShown() { shown_.Raise(); }
  void FinishHidden(bool granted) {
    grantReward_ = granted;
    hiddenWithResult_.Raise(granted);
    hidden_.Raise();
  }
  void FinishFailed() { showFailed_.Raise(); }

  int showCalls = 0, hideCalls = 0, destroyCalls = 0, impressCalls = 0;

 private:
  AdUnit unit_;
};

// An advert of the base class only (not a Rewarded), to stand for a wrong answer.
class ScriptedPlainAd final : public IAd {
 public:
  void Show() override { ++showCalls; }
  void Click() override {}
  void Hide() override {}
  void Destroy() override { ++destroyCalls; }
  void Impress() override {}
  int showCalls = 0, destroyCalls = 0;
};

// A cross-promotion source for tests: per format, answers the adverts queued for it, oldest
// first, and none when the queue is empty; or, with `endless`, makes a new ScriptedAd for every
// request. Every advert handed out is kept in `issued`.
class ScriptedCrossPromoAds final : public ICrossPromoAds {
 public:
  std::shared_ptr<IAd> GetAd(AdUnit adUnit) override;

  void Queue(AdUnit adUnit, std::shared_ptr<IAd> ad) {
    queues_[Index(adUnit)].push_back(std::move(ad));
  }
  void SetEndless(AdUnit adUnit, bool endless) { endless_[Index(adUnit)] = endless; }
  int requests(AdUnit adUnit) const { return requests_[Index(adUnit)]; }
  // The last advert handed out for the format, as a ScriptedAd (none if another kind).
  std::shared_ptr<ScriptedAd> last(AdUnit adUnit) const;

  std::vector<std::shared_ptr<IAd>> issued;

 private:
  static int Index(AdUnit adUnit) { return static_cast<int>(adUnit); }
  std::deque<std::shared_ptr<IAd>> queues_[4];
  std::shared_ptr<IAd> last_[4];
  bool endless_[4] = {false, false, false, false};
  int requests_[4] = {0, 0, 0, 0};
};

}  // namespace Halvora::CrossPromo
