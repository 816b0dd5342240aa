#pragma once

#include "framework/crosspromo/AdFilterArgs.h"

namespace Halvora::CrossPromo {

// Decides whether an advert may be shown. Main thread.
class IAdFilter {
 public:
  virtual ~IAdFilter() = default;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual bool CanShowAd(const AdFilterArgs& args) = 0;
};

}  // namespace Halvora::CrossPromo
