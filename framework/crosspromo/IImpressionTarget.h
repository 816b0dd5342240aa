#pragma once

#include <cstdint>

#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/utility/Task.h"

namespace Halvora::CrossPromo {

// Carries out an impression. The service offers each impression to its targets, highest
// Priority first, until one answers true. Implementations are created by the service from
// ImpressionTargets() (CrossPromoTargets.h). Main thread.
class IImpressionTarget {
 public:
  virtual ~IImpressionTarget() = default;
  virtual std::int32_t Priority() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual Utility::Task<bool> ExecuteImpression(AdUnit adUnit, DisplayedAdInfo adInfo) = 0;
};

}  // namespace Halvora::CrossPromo
