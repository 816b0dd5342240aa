/*
 * Owns one advert and its four event subscriptions, from Hold until Release destroys it or Take or
 * End hands it over.
 */
#include "sdk/adverts/CrossPromoSlot.h"

namespace sdk {

void CrossPromoSlot::Hold(std::shared_ptr<Halvora::CrossPromo::IAd> ad, Handlers handlers) {
  // An advert still held is destroyed before the new one, which must not be null, is connected.
  Release();
  ad_ = std::move(ad);
  ended_ = std::move(handlers.ended);
  clicked_ = ad_->Clicked().Subscribe(std::move(handlers.clicked));
  shown_ = ad_->Shown().Subscribe(std::move(handlers.shown));
  hidden_ = ad_->Hidden().Subscribe([this] { End(false); });
  showFailed_ = ad_->ShowFailed().Subscribe([this] { End(true); });
}

void CrossPromoSlot::Release() {
  if (std::shared_ptr<Halvora::CrossPromo::IAd> ad = Take()) ad->Destroy();
}

std::shared_ptr<Halvora::CrossPromo::IAd> CrossPromoSlot::Take() {
  clicked_.Reset();
  shown_.Reset();
  hidden_.Reset();
  showFailed_.Reset();
  return std::exchange(ad_, nullptr);
}

void CrossPromoSlot::End(bool failed) {
  // Copied because the handler may call Hold, which overwrites ended_ while it runs.
  auto ended = ended_;
  std::shared_ptr<Halvora::CrossPromo::IAd> ad = Take();
  if (ad && ended) ended(std::move(ad), failed);
}

}  // namespace sdk
