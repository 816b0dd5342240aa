/*
 * Turns a delivered catalogue into one AdQueue per placement and answers availability and rotation
 * calls from these queues. SetWaterfallsData must have succeeded once before an advert is offered;
 * a later delivery replaces all the queues, so rotation starts again from the first advert.
 * Availability goes through NextReadyAd, with the requirements of the format.
 */
#include "framework/crosspromo/AdUnitControllerBase.h"

#include "framework/core/ErrorPolicy.h"
#include "framework/crosspromo/AdUnitName.h"
#include "framework/crosspromo/ArgumentMissingError.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/KeyNotFoundError.h"
#include "framework/logging/Log.h"

namespace Halvora::CrossPromo {
namespace {

// The one content address an advert plays.
constexpr const char* kVideoKey = "video";

}  // namespace

AdUnitControllerBase::AdUnitControllerBase(CrossPromoService& service, AdUnit supportedAdUnit)
    : service_(service), supportedAdUnit_(supportedAdUnit) {}

std::shared_ptr<IAd> AdUnitControllerBase::GetAdForPlacement(const std::string&) { return nullptr; }

std::shared_ptr<AdData> AdUnitControllerBase::MakeAdData(const WaterfallEntry& entry) {
  auto ad = std::make_shared<AdData>();
  ad->internalIdentifier = entry.internalId;
  ad->name = entry.displayName;
  ad->remoteHostAssetUrl = entry.hostAssetUrl;
  // The at call throws for an entry without the video address, so SetWaterfallsData checks all
  // entries before it comes here.
  ad->remoteContentAssetUrl = entry.contentAssetsUrl.at(kVideoKey);
  ad->impressionUrl = entry.impressionUrl;
  ad->clickUrl = entry.clickUrl;
  ad->creationId = entry.creationId;
  ad->mediaType = entry.mediaType;
  ad->hostAssetSha256 = entry.hostAssetSha256;
  return ad;
}

void AdUnitControllerBase::SetWaterfallsData(const std::vector<WaterfallEntry>& entries) {
  const std::string unitName = AdUnitName(supportedAdUnit_);
  HLOG_INFO_FORMAT("[CP] Received waterfalls for {0}. Entries: {1}", unitName, entries.size());
  // Checked before anything changes: a failed delivery leaves the format as it was.
  for (const WaterfallEntry& entry : entries) {
    if (!entry.contentAssetsUrl.contains(kVideoKey)) {
      throw KeyNotFoundError(kVideoKey, "the content addresses of the " + unitName + " advert \"" +
                                            entry.internalId + "\" for placement \"" +
                                            entry.targetPlacement + "\"");
    }
  }
  // Built apart and moved in only when complete, so an exception on the way leaves the old queues
  // in use.
  std::map<std::string, std::shared_ptr<AdQueue>> queues;
  for (const WaterfallEntry& entry : entries) {
    // The first entry of a placement creates an empty slot, filled on the next line. Entries for
    // A, B, A give two queues, and A keeps its two adverts in catalogue order.
    std::shared_ptr<AdQueue>& queue = queues[entry.targetPlacement];
    if (!queue) queue = std::make_shared<AdQueue>(entry.targetPlacement, service_);
    queue->Add(MakeAdData(entry));
  }
  placementQueues_ = std::move(queues);
  HLOG_INFO_FORMAT("[CP] Finished setting waterfalls data for {0}", unitName);
  // A catalogue may arrive after shut-down; then the format's defaults apply.
  const AdUnitConfiguration* configuration =
      service_.configNode() ? service_.GetAdUnitConfiguration(supportedAdUnit_) : nullptr;
  // Without a configuration these numbers repeat the defaults of AdUnitConfiguration and its
  // embedded square variant, so change them together.
  const std::int32_t inAdvance = configuration ? configuration->adsDownloadedInAdvance
                                 : supportedAdUnit_ == AdUnit::EmbeddedSquare ? 2
                                                                              : 1;
  for (const auto& [placement, queue] : placementQueues_) queue->StartDownloadingAssets(inAdvance);
  // Set even for an empty catalogue; NextReadyAd then finds no queue and answers null.
  isAvailable_ = true;
}

std::shared_ptr<AdQueue> AdUnitControllerBase::FindQueue(const std::string& placement) const {
  const auto found = placementQueues_.find(placement);
  return found == placementQueues_.end() ? nullptr : found->second;
}

// Not a mere look: the pick behind it can move the queue's index and change its list of waiting
// adverts.
bool AdUnitControllerBase::IsAdAvailableForPlacement(const std::string& placement) {
  return NextReadyAd(placement) != nullptr;
}

std::shared_ptr<AdData> AdUnitControllerBase::NextReadyAd(const std::string& placement) {
  if (!isAvailable_) return nullptr;
  const std::shared_ptr<AdQueue> queue = FindQueue(placement);
  // The content file is required for every format; the host page depends on RequiresHostContent.
  return queue ? queue->GetNextReadyQueueElement(RequiresHostContent(), true) : nullptr;
}

// An empty placement is reported as an error, while one without a queue is ignored.
void AdUnitControllerBase::AdvanceQueue(const std::string& placement) {
  if (placement.empty()) {
    ErrorPolicy::Report(ArgumentMissingError("placement"));
    return;
  }
  if (const std::shared_ptr<AdQueue> queue = FindQueue(placement)) queue->Advance();
}

DisplayedAdInfo AdUnitControllerBase::MakeDisplayedAdInfo(const AdData& ad,
                                                          const std::string& placement) {
  DisplayedAdInfo info;
  info.placementIdentifier = placement;
  info.creationId = ad.creationId;
  info.promotedAppId = ad.internalIdentifier;
  info.promotedAppName = ad.name;
  info.clickTrackingUrl = ad.clickUrl;
  info.impressionTrackingUrl = ad.impressionUrl;
  info.promotedMediaType = ad.mediaType;
  return info;
}

}  // namespace Halvora::CrossPromo
