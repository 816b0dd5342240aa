#pragma once

#include <functional>

#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/IAdUnitController.h"

namespace Halvora::CrossPromo {

// Where the catalogue comes from: the source pushes each format's entries into the controller it
// obtains from the lookup (SetWaterfallsData). Deliveries happen on the main thread. Sources are
// created with no arguments from WaterfallsSources() (WaterfallsSources.h), by full type name.
class IWaterfallsSource {
 public:
  using AdControllerLookup = std::function<IAdUnitController*(AdUnit)>;

  virtual ~IWaterfallsSource() = default;
  virtual void Initialize(AdControllerLookup getAdController) = 0;
  virtual void Deinitialize() = 0;
};

}  // namespace Halvora::CrossPromo
