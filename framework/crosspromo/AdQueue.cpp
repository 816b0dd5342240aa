/*
 * Picks the next advert of a placement and decides whose files are fetched ahead. A pick first
 * tries the adverts recorded as waiting for files, then walks at most once round the queue from
 * currentAdIndex_, recording those still waiting. The index stays on the advert found until
 * Advance moves it. The downloader writes the local paths into the shared AdData, which is how an
 * advert becomes ready here. The lock must be re-entrant, because Advance holds it while
 * QueueNextAdForDownload takes it again.
 */
#include "framework/crosspromo/AdQueue.h"

#include <algorithm>

#include "framework/crosspromo/AssetsDownloadManager.h"
#include "framework/logging/Log.h"

namespace Halvora::CrossPromo {
namespace {

// Every fetch-ahead request of the queues has the same priority; repeats move a file ahead.
constexpr std::int32_t kPrefetchPriority = 2;

}  // namespace

AdQueue::AdQueue(std::string placementId, IAdQueueHost& host)
    : placementId_(std::move(placementId)), host_(host) {}

void AdQueue::Add(std::shared_ptr<AdData> ad) {
  std::lock_guard lock(queueLock_);
  queue_.push_back(std::move(ad));
}

std::size_t AdQueue::size() const {
  std::lock_guard lock(queueLock_);
  return queue_.size();
}

std::shared_ptr<AdData> AdQueue::At(std::size_t index) const {
  std::lock_guard lock(queueLock_);
  return index < queue_.size() ? queue_[index] : nullptr;
}

std::int32_t AdQueue::currentAdIndex() const {
  std::lock_guard lock(queueLock_);
  return currentAdIndex_;
}

std::vector<std::int32_t> AdQueue::notReadyElements() const {
  std::lock_guard lock(queueLock_);
  return notReadyElements_;
}

bool AdQueue::CanShow(const AdData& ad) {
  AdFilterArgs args;
  args.bundleId = ad.internalIdentifier;
  args.numericId = ad.internalIdentifier;
  args.name = ad.name;
  return host_.CanShowAd(args);
}

bool AdQueue::IsRecorded(std::int32_t index) const {
  return std::find(notReadyElements_.begin(), notReadyElements_.end(), index) !=
         notReadyElements_.end();
}

// Callers hold the lock and pass an index inside the queue; there is no range check. The two flags
// only demand that an address exists: a file that has an address must be downloaded, even a host
// page when requireHostContent is false.
bool AdQueue::IsAdReadyAtIndex(std::size_t index, bool requireHostContent, bool requireAssetContent,
                               bool addToNotReady) {
  const AdData& ad = *queue_[index];
  if ((requireHostContent && ad.remoteHostAssetUrl.empty()) ||
      (requireAssetContent && ad.remoteContentAssetUrl.empty())) {
    // Not recorded as waiting, since no download can make an advert ready that lacks a required
    // address.
    return false;
  }
  if (!CanShow(ad)) return false;
  if (ad.ContentAssetReady() && ad.HostAssetReady()) return true;
  if (addToNotReady) notReadyElements_.push_back(static_cast<std::int32_t>(index));
  return false;
}

bool AdQueue::FindFirstReady(bool requireHostContent, bool requireAssetContent) {
  for (std::size_t index = 0; index < queue_.size(); ++index) {
    if (IsAdReadyAtIndex(index, requireHostContent, requireAssetContent, false)) return true;
  }
  return false;
}

std::shared_ptr<AdData> AdQueue::TakeRecordedReadyAd(bool requireHostContent,
                                                     bool requireAssetContent) {
  for (auto recorded = notReadyElements_.begin(); recorded != notReadyElements_.end(); ++recorded) {
    const auto index = static_cast<std::size_t>(*recorded);
    if (IsAdReadyAtIndex(index, requireHostContent, requireAssetContent, false)) {
      // Erasing invalidates the iterator, so the loop must end here. The rotation index is left
      // alone, so the advert whose turn it is does not get skipped.
      notReadyElements_.erase(recorded);
      return queue_[index];
    }
  }
  return nullptr;
}

// With three adverts where only the files of 0 are missing, the first pick records 0, moves the
// index to 1 and returns 1. After Advance the index is 2; if 0 is ready by then, it is returned
// first and the index stays 2 for the pick after it.
std::shared_ptr<AdData> AdQueue::GetNextReadyQueueElement(bool requireHostContent,
                                                          bool requireAssetContent) {
  std::lock_guard lock(queueLock_);
  // Until one advert is ready nothing is recorded and the index does not move. The flag is never
  // cleared, so this scan is skipped after its first success.
  if (!isAnyAdReady_.load()) {
    if (!FindFirstReady(requireHostContent, requireAssetContent)) return nullptr;
    isAnyAdReady_.store(true);
  }
  // Advance may leave the index equal to the queue's length; it wraps to 0 here.
  if (currentAdIndex_ < 0 || static_cast<std::size_t>(currentAdIndex_) >= queue_.size())
    currentAdIndex_ = 0;
  if (auto recorded = TakeRecordedReadyAd(requireHostContent, requireAssetContent)) return recorded;
  const auto length = static_cast<std::int32_t>(queue_.size());
  for (std::int32_t tried = 0; tried < length; ++tried) {
    if (!IsRecorded(currentAdIndex_) &&
        IsAdReadyAtIndex(static_cast<std::size_t>(currentAdIndex_), requireHostContent,
                         requireAssetContent, true)) {
      return queue_[static_cast<std::size_t>(currentAdIndex_)];
    }
    currentAdIndex_ = (currentAdIndex_ + 1) % length;
  }
  return nullptr;
}

// Makes a real pick, so it can move the index and change the recorded list.
bool AdQueue::IsNextAdAvailable(bool requireHostContent, bool requireAssetContent) {
  return GetNextReadyQueueElement(requireHostContent, requireAssetContent) != nullptr;
}

void AdQueue::Advance() {
  std::lock_guard lock(queueLock_);
  ++currentAdIndex_;
  QueueNextAdForDownload();
}

void AdQueue::StartDownloadingAssets(std::int32_t adsDownloadedInAdvance) {
  HLOG_INFO_FORMAT("[CP] Starting assets prewarm for placement {0}", placementId_);
  std::size_t length = 0;
  {
    std::lock_guard lock(queueLock_);
    length = queue_.size();
  }
  const std::size_t walks =
      std::min(length, static_cast<std::size_t>(std::max(adsDownloadedInAdvance, 0)));
  for (std::size_t walk = 0; walk < walks; ++walk) QueueNextAdForDownload();
}

// Asks for the missing files of at most one advert, starting from the front of the queue each
// time.
void AdQueue::QueueNextAdForDownload() {
  std::lock_guard lock(queueLock_);
  AssetsDownloadManager& downloader = host_.GetAssetsDownloadManager();
  for (const std::shared_ptr<AdData>& ad : queue_) {
    if (ad->ContentAssetReady() && ad->HostAssetReady()) continue;
    if (!CanShow(*ad)) continue;
    // A failed file is never retried, so its advert can never become ready: fetching for it
    // again would stop every later walk at this advert.
    if ((!ad->ContentAssetReady() && downloader.HasFailed(ad->remoteContentAssetUrl)) ||
        (!ad->HostAssetReady() && downloader.HasFailed(ad->remoteHostAssetUrl))) {
      continue;
    }
    bool queuedSomething = false;
    if (!ad->ContentAssetReady() && !downloader.IsQueued(ad->remoteContentAssetUrl)) {
      downloader.QueueAssetDownload(ad->remoteContentAssetUrl, true, ad, kPrefetchPriority);
      queuedSomething = true;
    }
    if (!ad->HostAssetReady() && !downloader.IsQueued(ad->remoteHostAssetUrl)) {
      downloader.QueueAssetDownload(ad->remoteHostAssetUrl, false, ad, kPrefetchPriority);
      return;
    }
    if (queuedSomething) return;
  }
}

}  // namespace Halvora::CrossPromo
