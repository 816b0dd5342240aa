#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/crosspromo/AdData.h"
#include "framework/crosspromo/AdFilterArgs.h"
#include "framework/crosspromo/IAdQueueHost.h"

namespace Halvora::CrossPromo {

// The adverts of one placement in catalogue order: which one is shown next (a rotation that
// moves only on Advance), which adverts have their files fetched ahead, and which the filter
// leaves out. Adverts found waiting for their files are remembered and offered first once ready.
//
// Threads: called on the main thread; the lock makes the queue safe from several threads. It is
// re-entrant and taken before the downloader's request lock.
class AdQueue {
 public:
  AdQueue(std::string placementId, IAdQueueHost& host);

  const std::string& placementId() const { return placementId_; }
  // Appends an advert; only while the catalogue is being built.
  void Add(std::shared_ptr<AdData> ad);

  std::shared_ptr<AdData> GetNextReadyQueueElement(bool requireHostContent,
                                                   bool requireAssetContent);
  bool IsNextAdAvailable(bool requireHostContent, bool requireAssetContent);
  void Advance();
  void StartDownloadingAssets(std::int32_t adsDownloadedInAdvance);

  std::size_t size() const;
  std::shared_ptr<AdData> At(std::size_t index) const;
  std::int32_t currentAdIndex() const;
  std::vector<std::int32_t> notReadyElements() const;
  bool isAnyAdReady() const { return isAnyAdReady_.load(); }

 private:
  bool IsAdReadyAtIndex(std::size_t index, bool requireHostContent, bool requireAssetContent,
                        bool addToNotReady);
  bool CanShow(const AdData& ad);
  bool IsRecorded(std::int32_t index) const;
  std::shared_ptr<AdData> TakeRecordedReadyAd(bool requireHostContent, bool requireAssetContent);
  bool FindFirstReady(bool requireHostContent, bool requireAssetContent);
  void QueueNextAdForDownload();

  std::string placementId_;
  IAdQueueHost& host_;
  mutable std::recursive_mutex queueLock_;
  std::vector<std::shared_ptr<AdData>> queue_;
  std::int32_t currentAdIndex_ = 0;
  std::vector<std::int32_t> notReadyElements_;
  std::atomic<bool> isAnyAdReady_{false};
};

}  // namespace Halvora::CrossPromo
