/*
 * Stands in for the advert facade in tests: code under test asks for readiness and shows, and the
 * test reads back the recorded requests. A show request raises no event and changes no readiness,
 * so the test must call Raise itself to move the caller on.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sdk/adverts/IAdvertFacade.h"

namespace sdk::test {

// A facade whose readiness the test sets per placement and whose outcomes the test raises by
// hand. Records every show and start request in order.
class ScriptedAdvertFacade final : public IAdvertFacade {
 public:
  void Start() override { ++starts; }
  bool InitializationComplete() const override { return initializationComplete; }
  bool IsRewardedReady(const std::string& placement) override {
    readinessAsked.push_back(placement);
    // An entry for the placement wins over the default: with {"a", false} set, "a" is not ready
    // while "b" still is.
    return rewardedReady.count(placement) ? rewardedReady.at(placement) : rewardedReadyByDefault;
  }
  void ShowRewarded(const std::string& placement) override { rewardedShows.push_back(placement); }
  bool IsInterstitialReady(const std::string& placement) override {
    // Both formats log to the same list, so it gives the order of questions across them.
    readinessAsked.push_back(placement);
    return interstitialReady;
  }
  void ShowInterstitial(const std::string& placement) override {
    interstitialShows.push_back(placement);
  }
  void ShowBanner() override { ++bannerRequests; }
  // The event is created on first use, so subscribing and raising work in either order. Map
  // references survive later insertions.
  rv::Event<>& Event(FacadeEvent which) override { return events_[which]; }

  void Raise(FacadeEvent which) { events_[which].Raise(); }

  bool initializationComplete = false;
  bool rewardedReadyByDefault = true;
  std::map<std::string, bool> rewardedReady;
  bool interstitialReady = true;

  int starts = 0;
  int bannerRequests = 0;
  std::vector<std::string> readinessAsked;
  std::vector<std::string> rewardedShows;
  std::vector<std::string> interstitialShows;

 private:
  std::map<FacadeEvent, rv::Event<>> events_;
};

}  // namespace sdk::test
