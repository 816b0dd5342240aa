#pragma once

#include <functional>
#include <memory>

#include "framework/crosspromo/IAd.h"
#include "platform/engine/Event.h"

namespace sdk {

// Holds one cross-promotion advert for a mechanism, with the mechanism's handlers on its events.
// A showing ends once: the first of Hidden and ShowFailed disconnects every handler and hands the
// advert over (the mechanism releases it after the end of the frame), so a second report, or a
// show request in between, cannot reach the used advert. Main thread only.
class CrossPromoSlot {
 public:
  struct Handlers {
    std::function<void()> clicked;
    std::function<void()> shown;
    // The advert ended its showing; `failed` tells ShowFailed from Hidden.
    std::function<void(std::shared_ptr<Halvora::CrossPromo::IAd> ad, bool failed)> ended;
  };

  bool held() const { return ad_ != nullptr; }
  const std::shared_ptr<Halvora::CrossPromo::IAd>& ad() const { return ad_; }
  void Hold(std::shared_ptr<Halvora::CrossPromo::IAd> ad, Handlers handlers);
  // Disconnects the handlers, destroys the advert and forgets it.
  void Release();
  // Disconnects and forgets the advert without destroying it, and answers it.
  std::shared_ptr<Halvora::CrossPromo::IAd> Take();

 private:
  void End(bool failed);

  std::shared_ptr<Halvora::CrossPromo::IAd> ad_;
  std::function<void(std::shared_ptr<Halvora::CrossPromo::IAd>, bool)> ended_;
  rv::Subscription clicked_, shown_, hidden_, showFailed_;
};

}  // namespace sdk
