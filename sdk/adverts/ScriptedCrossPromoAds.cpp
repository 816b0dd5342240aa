/*
 * Serves a request from the format's queue first and makes a new advert only when that queue is
 * empty and endless is set. A queued null still counts as a request but leaves issued and last_
 * unchanged.
 */
#include "sdk/adverts/ScriptedCrossPromoAds.h"

namespace Halvora::CrossPromo {

std::shared_ptr<IAd> ScriptedCrossPromoAds::GetAd(AdUnit adUnit) {
  const int index = Index(adUnit);
  ++requests_[index];
  std::shared_ptr<IAd> ad;
  if (!queues_[index].empty()) {
    ad = std::move(queues_[index].front());
    queues_[index].pop_front();
  } else if (endless_[index]) {
    ad = std::make_shared<ScriptedAd>(adUnit);
  }
  if (ad) {
    issued.push_back(ad);
    last_[index] = ad;
  }
  return ad;
}

std::shared_ptr<ScriptedAd> ScriptedCrossPromoAds::last(AdUnit adUnit) const {
  return std::dynamic_pointer_cast<ScriptedAd>(last_[Index(adUnit)]);
}

}  // namespace Halvora::CrossPromo
