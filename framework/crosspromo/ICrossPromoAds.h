#pragma once

#include <memory>

#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/IAd.h"

namespace Halvora::CrossPromo {

// What the advert mechanisms ask of the cross-promotion service. Main thread only.
class ICrossPromoAds {
 public:
  virtual ~ICrossPromoAds() = default;
  // A new advert of that format for the format's default placement, or none when nothing is
  // ready. A rewarded format answers a Rewarded.
  virtual std::shared_ptr<IAd> GetAd(AdUnit adUnit) = 0;
};

// The source in use. Until the cross-promotion service is installed, a source without a
// catalogue answers none for every format, as the shipped catalogue does. Main thread only.
class CrossPromoAds {
 public:
  static ICrossPromoAds& Current();
  // Installs a source (not owned; it must outlive its use); null restores the empty one.
  static void Install(ICrossPromoAds* source);
};

}  // namespace Halvora::CrossPromo
