#pragma once

#include <cstdint>

#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/utility/Task.h"

namespace Halvora::CrossPromo {

// Carries out a click. The service offers each click to its targets, highest Priority first,
// until one answers true. The service keeps a target alive (shared) while a click it was handed
// is still running, also after Deinitialize. Implementations are created by the service from
// ClickTargets() (CrossPromoTargets.h). Main thread.
class IClickTarget {
 public:
  virtual ~IClickTarget() = default;
  virtual std::int32_t Priority() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual Utility::Task<bool> ExecuteClick(AdUnit adUnit, DisplayedAdInfo adInfo) = 0;
};

}  // namespace Halvora::CrossPromo
