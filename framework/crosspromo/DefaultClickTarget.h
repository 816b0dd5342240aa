#pragma once

#include "framework/crosspromo/IClickTarget.h"

namespace Halvora::CrossPromo {

// The last resort for a click: opens the advert's click-tracking address as it is. Declines
// (false) an empty address and one that is not http, https or market. Main thread.
class DefaultClickTarget final : public IClickTarget {
 public:
  static constexpr const char* kTypeName = "Halvora.CrossPromo.DefaultClickTarget";
  static constexpr std::int32_t kPriority = -1000;

  std::int32_t Priority() const override { return kPriority; }
  void Initialize() override {}
  void Deinitialize() override {}
  // Completes at once.
  Utility::Task<bool> ExecuteClick(AdUnit adUnit, DisplayedAdInfo adInfo) override;
};

}  // namespace Halvora::CrossPromo
