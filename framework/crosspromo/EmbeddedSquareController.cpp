/*
 * Builds a new square from the placement's next ready advert, or answers null when there is none.
 */
#include "framework/crosspromo/EmbeddedSquareController.h"

namespace Halvora::CrossPromo {

// Squares hold this context weakly, so one that outlives the controller finds no service to call.
EmbeddedSquareController::EmbeddedSquareController(CrossPromoService& service)
    : AdUnitControllerBase(service, AdUnit::EmbeddedSquare),
      context_(std::make_shared<WebViewAdContext>(WebViewAdContext{&service, {}})) {}

std::shared_ptr<IAd> EmbeddedSquareController::GetAdForPlacement(const std::string& placement) {
  const std::shared_ptr<AdData> ad = NextReadyAd(placement);
  if (!ad) return nullptr;
  return std::make_shared<EmbeddedSquareAd>(ad->localContentAssetUrl,
                                            MakeDisplayedAdInfo(*ad, placement), context_);
}

}  // namespace Halvora::CrossPromo
