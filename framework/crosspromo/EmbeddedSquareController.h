#pragma once

#include <memory>
#include <string>

#include "framework/crosspromo/AdUnitControllerBase.h"
#include "framework/crosspromo/EmbeddedSquareAd.h"
#include "framework/crosspromo/WebViewAdContext.h"

namespace Halvora::CrossPromo {

// The embedded-square format: hands out EmbeddedSquareAd objects for ready adverts that have
// their video (no host page needed). The squares are not registered: nothing reports on them
// from outside. Owned by the service. Main thread.
class EmbeddedSquareController final : public AdUnitControllerBase {
 public:
  explicit EmbeddedSquareController(CrossPromoService& service);

  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;

 private:
  std::shared_ptr<WebViewAdContext> context_;
};

}  // namespace Halvora::CrossPromo
