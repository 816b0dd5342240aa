/*
 * Keeps one process-wide pointer to the advert source, which it does not own, and answers with a
 * source without adverts while none is installed.
 */
#include "framework/crosspromo/ICrossPromoAds.h"

namespace Halvora::CrossPromo {
namespace {

class NoCrossPromoAds final : public ICrossPromoAds {
 public:
  std::shared_ptr<IAd> GetAd(AdUnit) override { return nullptr; }
};

ICrossPromoAds*& Slot() {
  static ICrossPromoAds* source = nullptr;
  return source;
}

}  // namespace

ICrossPromoAds& CrossPromoAds::Current() {
  static NoCrossPromoAds none;
  ICrossPromoAds* source = Slot();
  return source ? *source : none;
}

// Null brings back the source without adverts.
void CrossPromoAds::Install(ICrossPromoAds* source) { Slot() = source; }

}  // namespace Halvora::CrossPromo
