#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/crosspromo/AdData.h"
#include "framework/crosspromo/AdQueue.h"
#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/IAdUnitController.h"

namespace Halvora::CrossPromo {

class CrossPromoService;

// The common part of the format controllers: the per-placement queues built from the catalogue,
// availability and the rotation. A format's controller derives from it and supplies its own
// GetAdForPlacement (this one answers null). The service owns the controllers and outlives them.
// Main thread.
class AdUnitControllerBase : public IAdUnitController {
 public:
  AdUnitControllerBase(CrossPromoService& service, AdUnit supportedAdUnit);

  AdUnit SupportedAdUnit() const { return supportedAdUnit_; }
  bool IsAvailable() const override { return isAvailable_; }
  void Initialize() override {}
  void Deinitialize() override {}
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
  void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;
  bool IsAdAvailableForPlacement(const std::string& placement) override;
  void AdvanceQueue(const std::string& placement) override;

  // The placement's queue, or null.
  std::shared_ptr<AdQueue> FindQueue(const std::string& placement) const;
  std::size_t PlacementCount() const { return placementQueues_.size(); }

 protected:
  // Whether this format's adverts need the host page: every web-view format does, the embedded
  // square does not. Availability asks the same as GetAdForPlacement.
  virtual bool RequiresHostContent() const { return supportedAdUnit_ != AdUnit::EmbeddedSquare; }

  // The next ready advert of the placement with the format's requirements, or null when the
  // controller is unavailable, the placement has no queue or nothing is ready.
  std::shared_ptr<AdData> NextReadyAd(const std::string& placement);
  static DisplayedAdInfo MakeDisplayedAdInfo(const AdData& ad, const std::string& placement);

  CrossPromoService& service_;

 private:
  static std::shared_ptr<AdData> MakeAdData(const WaterfallEntry& entry);

  AdUnit supportedAdUnit_;
  bool isAvailable_ = false;
  std::map<std::string, std::shared_ptr<AdQueue>> placementQueues_;
};

}  // namespace Halvora::CrossPromo
