#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "framework/assets/IAssetsService.h"
#include "framework/crosspromo/AdData.h"
#include "framework/crosspromo/AssetRequest.h"
#include "framework/crosspromo/SimplePriorityQueue.h"

namespace Halvora::CrossPromo {

// Fetches the creative files of adverts through the asset service's temporary resources: merges
// requests for one address, keeps pending ones in a priority queue (lower value sooner, first
// come first served among equals), runs at most MaximumActiveDownloads at once and writes each
// finished file's path into every advert that asked for it.
//
// Host pages are code a web view runs: they are fetched only over https (plain http to loopback
// hosts only), and when the advert carries a SHA-256 the file must match it.
//
// Threads: called on the main thread. The request lock is re-entrant, because the asset
// service may report a cached file inside DownloadTemporaryResource, which re-enters the success
// path and starts the next download in the same call. Lock order: an ad queue's lock, then the
// request lock, then the priority queue's lock; nothing here calls back into an ad queue.
class AssetsDownloadManager {
 public:
  using AssetsServiceLookup = std::function<std::shared_ptr<Assets::IAssetsService>()>;

  // `assetsService` finds the asset service; empty: the framework registry's IAssetsService.
  explicit AssetsDownloadManager(AssetsServiceLookup assetsService = {});
  ~AssetsDownloadManager();
  AssetsDownloadManager(const AssetsDownloadManager&) = delete;
  AssetsDownloadManager& operator=(const AssetsDownloadManager&) = delete;

  std::int32_t MaximumActiveDownloads() const { return maximumActiveDownloads_.load(); }
  void SetMaximumActiveDownloads(std::int32_t maximum);
  std::int32_t ActiveDownloads() const { return activeDownloads_.load(); }

  // Whether a request for the address is waiting in the pending queue (not one in progress).
  bool IsQueued(std::string_view assetUrl) const;
  // Whether the address failed (download, digest or refused address); it is never retried.
  bool HasFailed(std::string_view assetUrl) const;

  void QueueAssetDownload(const std::string& remoteUrl, bool isContent,
                          std::shared_ptr<AdData> element, std::int32_t priority);
  // Starts the next pending download when a slot is free and an asset service exists.
  void ProcessNextQueueElement();
  // Empties the pending queue; downloads in progress go on. A stopped request is queued again
  // when an advert asks for it later.
  void StopAllDownloads();

 private:
  using RequestPtr = std::shared_ptr<AssetRequest>;

  void AddElement(const RequestPtr& request, const std::shared_ptr<AdData>& element, bool isContent,
                  std::int32_t priority);
  RequestPtr CreateRequest(const std::string& remoteUrl, bool isContent,
                           const std::shared_ptr<AdData>& element);
  void OnDownloadSucceeded(const std::shared_ptr<Assets::IAssetFileDownloadRequest>& download);
  void OnDownloadFailed(const std::shared_ptr<Assets::IAssetFileDownloadRequest>& download);
  bool AcceptsFile(const AssetRequest& request, const std::string& path) const;
  void FinishSlot();

  AssetsServiceLookup assetsService_;
  mutable std::recursive_mutex requestLock_;
  std::map<std::string, RequestPtr, std::less<>> requests_;  // never shrinks
  SimplePriorityQueue<RequestPtr, float> queue_;
  std::atomic<std::int32_t> activeDownloads_{0};
  std::atomic<std::int32_t> maximumActiveDownloads_{3};
  // Download callbacks may arrive after the manager is gone; they check this first.
  std::shared_ptr<AssetsDownloadManager*> self_;
};

}  // namespace Halvora::CrossPromo
