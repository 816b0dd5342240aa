#pragma once

#include <memory>

#include "framework/core/ImplementationRegistry.h"
#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/IAdUnitController.h"
#include "framework/crosspromo/IClickTarget.h"

namespace Halvora::CrossPromo {

class CrossPromoService;

// The program's controller of each advert format, for CrossPromoServiceEnvironment's
// createController: embedded square, banner, interstitial, rewarded. Null for any other value.
std::unique_ptr<IAdUnitController> CreateAdUnitController(AdUnit adUnit,
                                                          CrossPromoService& service);

// Registers the program's two click targets (the store redirect at 80, the plain opener at
// -1000) by their full type names. Call once at start-up, before the service starts.
void RegisterClickTargets(ImplementationRegistry<IClickTarget>& registry);

}  // namespace Halvora::CrossPromo
