/*
 * Ties the format values and click targets to the concrete classes that implement them, so that
 * other code needs only the interfaces. Controllers are made at once and handed to the caller;
 * click targets are registered as factories that make a new object per call.
 */
#include "framework/crosspromo/AdUnitControllers.h"

#include "framework/crosspromo/BannerController.h"
#include "framework/crosspromo/DefaultClickTarget.h"
#include "framework/crosspromo/EmbeddedSquareController.h"
#include "framework/crosspromo/InterstitialController.h"
#include "framework/crosspromo/RedirectAndOpenStoreClickTarget.h"
#include "framework/crosspromo/RewardedController.h"

namespace Halvora::CrossPromo {

std::unique_ptr<IAdUnitController> CreateAdUnitController(AdUnit adUnit,
                                                          CrossPromoService& service) {
  // There is no default case, so a compiler that checks enum switches can warn when a new AdUnit
  // value is left out.
  switch (adUnit) {
    case AdUnit::EmbeddedSquare:
      return std::make_unique<EmbeddedSquareController>(service);
    case AdUnit::Banner:
      return std::make_unique<BannerController>(service);
    case AdUnit::Interstitial:
      return std::make_unique<InterstitialController>(service);
    case AdUnit::Rewarded:
      return std::make_unique<RewardedController>(service);
  }
  return nullptr;
}

void RegisterClickTargets(ImplementationRegistry<IClickTarget>& registry) {
  registry.Register(RedirectAndOpenStoreClickTarget::kTypeName,
                    {"CrossPromo.RedirectAndOpenStoreClickTarget"},
                    [] { return std::make_unique<RedirectAndOpenStoreClickTarget>(); });
  registry.Register(DefaultClickTarget::kTypeName, {"CrossPromo.DefaultClickTarget"},
                    [] { return std::make_unique<DefaultClickTarget>(); });
}

}  // namespace Halvora::CrossPromo
