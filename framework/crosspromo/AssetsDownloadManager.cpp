/*
 * Downloads creative files through the asset service, with one request per address however many
 * adverts want it. A request waits in the priority queue, takes one of a limited number of slots
 * and ends as done or failed; the end of a download frees its slot and starts the next. On success
 * the file's path is written into the adverts of the request, which is what AdQueue looks at. The
 * service's callbacks find the request by its address. requestLock_ must be re-entrant, because
 * QueueAssetDownload holds it while ProcessNextQueueElement takes it again.
 */
#include "framework/crosspromo/AssetsDownloadManager.h"

#include <algorithm>
#include <exception>

#include "framework/core/Core.h"
#include "framework/crosspromo/CreativeDigest.h"
#include "framework/logging/Log.h"
#include "platform/net/UrlPolicy.h"

namespace Halvora::CrossPromo {
namespace {

// The asset service keeps temporary files by version; creatives never change under an address.
constexpr std::uint32_t kCreativeVersion = 1;

void WritePath(AdData& ad, bool isContent, const std::string& path) {
  (isContent ? ad.localContentAssetUrl : ad.localHostAssetUrl) = path;
}

}  // namespace

AssetsDownloadManager::AssetsDownloadManager(AssetsServiceLookup assetsService)
    : assetsService_(std::move(assetsService)),
      self_(std::make_shared<AssetsDownloadManager*>(this)) {
  if (!assetsService_) {
    assetsService_ = [] { return Core::GetService<Assets::IAssetsService>(); };
  }
}

// Callbacks hold self_ weakly: once it is reset their lock() gives null and a late download result
// is dropped.
AssetsDownloadManager::~AssetsDownloadManager() { self_.reset(); }

// Only stores the limit: a higher one takes effect when a download is next started, and a lower
// one does not stop running downloads.
void AssetsDownloadManager::SetMaximumActiveDownloads(std::int32_t maximum) {
  if (maximum <= 0)
    HLOG_WARNING_FORMAT("[CP] Maximum active downloads is {0}: no creative will download.",
                        maximum);
  maximumActiveDownloads_.store(maximum);
}

// True only while the request waits in the queue; a running, finished or failed one gives false.
bool AssetsDownloadManager::IsQueued(std::string_view assetUrl) const {
  std::lock_guard lock(requestLock_);
  const auto found = requests_.find(assetUrl);
  return found != requests_.end() && queue_.Contains(found->second);
}

bool AssetsDownloadManager::HasFailed(std::string_view assetUrl) const {
  std::lock_guard lock(requestLock_);
  const auto found = requests_.find(assetUrl);
  return found != requests_.end() && found->second->state == AssetRequest::State::Failed;
}

void AssetsDownloadManager::QueueAssetDownload(const std::string& remoteUrl, bool isContent,
                                               std::shared_ptr<AdData> element,
                                               std::int32_t priority) {
  std::lock_guard lock(requestLock_);
  if (const auto found = requests_.find(remoteUrl); found != requests_.end()) {
    AddElement(found->second, element, isContent, priority);
  } else {
    RequestPtr request = CreateRequest(remoteUrl, isContent, element);
    requests_.emplace(remoteUrl, request);
    // A host page refused by CreateRequest is kept in requests_ but not queued, so HasFailed can
    // tell AdQueue to pass over its advert.
    if (request->state == AssetRequest::State::Waiting)
      queue_.Enqueue(request, static_cast<float>(priority));
  }
  ProcessNextQueueElement();
}

// What a repeat does depends on the request's state. A finished one hands over its path at once, a
// stopped one is queued again, a waiting one gets a new priority. A running one needs only the new
// element, which receives the path on success. A failed one stays failed.
void AssetsDownloadManager::AddElement(const RequestPtr& queued,
                                       const std::shared_ptr<AdData>& element, bool isContent,
                                       std::int32_t priority) {
  AssetRequest& request = *queued;
  const bool known =
      std::any_of(request.elements.begin(), request.elements.end(), [&](const auto& existing) {
        return existing.ad == element && existing.isContent == isContent;
      });
  if (!known) request.elements.push_back({element, isContent});
  if (!request.localUrl.empty()) {
    // The file was checked at most against the digest of the advert that created the request, so a
    // host page is checked again for this one. On a mismatch the path stays empty and the advert
    // does not become ready.
    if (element && (isContent || element->hostAssetSha256.empty() ||
                    CreativeDigest::FileMatches(request.localUrl, element->hostAssetSha256))) {
      WritePath(*element, isContent, request.localUrl);
    }
  } else if (request.state == AssetRequest::State::Stopped) {
    request.state = AssetRequest::State::Waiting;
    queue_.Enqueue(queued, static_cast<float>(priority));
  } else if (request.state == AssetRequest::State::Waiting) {
    float current = 0.0f;
    if (queue_.TryGetPriority(queued, current)) {
      // With each call asking at 2, the first repeat gives min(1, 1) = 1 and the second gives
      // min(0.5, 1) = 0.5.
      queue_.UpdatePriority(queued, std::min(current * 0.5f, static_cast<float>(priority) * 0.5f));
    }
  }
}

AssetsDownloadManager::RequestPtr AssetsDownloadManager::CreateRequest(
    const std::string& remoteUrl, bool isContent, const std::shared_ptr<AdData>& element) {
  auto request = std::make_shared<AssetRequest>();
  request->remoteUrl = remoteUrl;
  request->isContent = isContent;
  request->elements.push_back({element, isContent});
  if (!isContent && element) request->expectedSha256 = element->hostAssetSha256;
  // A host page is code for a web view: only from an authenticated (or the loopback) server.
  if (!isContent && !rv::UrlPolicy::Check(remoteUrl).allowed) {
    HLOG_ERROR_FORMAT("[CP] Refused host page {0}: host pages are fetched over https only.",
                      remoteUrl);
    request->state = AssetRequest::State::Failed;
  }
  return request;
}

void AssetsDownloadManager::ProcessNextQueueElement() {
  std::lock_guard lock(requestLock_);
  if (activeDownloads_.load() >= maximumActiveDownloads_.load() || queue_.Count() == 0) return;
  // Looked up before a slot is taken: without a service the request stays waiting and the slot
  // stays free, so downloads resume once a service exists.
  const std::shared_ptr<Assets::IAssetsService> service = assetsService_();
  if (!service) {
    HLOG_WARNING("[CP] No asset service: creative downloads wait.");
    return;
  }
  // Slot and state are set before the service is called, so a callback that ran inside the call
  // would find them right.
  ++activeDownloads_;
  RequestPtr request = queue_.Dequeue();
  request->state = AssetRequest::State::Downloading;
  const std::weak_ptr<AssetsDownloadManager*> self = self_;
  try {
    service->DownloadTemporaryResource(
        request->remoteUrl, kCreativeVersion, {},
        [self](const std::shared_ptr<Assets::IAssetFileDownloadRequest>& download) {
          if (const auto manager = self.lock()) (*manager)->OnDownloadSucceeded(download);
        },
        [self](const std::shared_ptr<Assets::IAssetFileDownloadRequest>& download) {
          if (const auto manager = self.lock()) (*manager)->OnDownloadFailed(download);
        });
  } catch (const std::exception& error) {
    HLOG_ERROR_FORMAT("[CP] Could not download asset {0}: {1}", request->remoteUrl, error.what());
    request->state = AssetRequest::State::Failed;
    // Gives the slot back and tries the next waiting request. Each round takes one request off the
    // queue, so the recursion ends.
    FinishSlot();
  }
}

void AssetsDownloadManager::OnDownloadSucceeded(
    const std::shared_ptr<Assets::IAssetFileDownloadRequest>& download) {
  const std::string url = download ? download->FileUrl() : std::string();
  const std::string path = download ? download->DestinationPath() : std::string();
  HLOG_INFO_FORMAT("[CP] Received asset {0} {1}", url, path);
  {
    std::lock_guard lock(requestLock_);
    const auto found = requests_.find(url);
    if (found == requests_.end()) {
      HLOG_WARNING_FORMAT("[CP] Could not find matching request for url {0}", url);
    } else if (!AcceptsFile(*found->second, path)) {
      HLOG_ERROR_FORMAT("[CP] Refused asset {0}: its SHA-256 does not match the catalogue.", url);
      found->second->state = AssetRequest::State::Failed;
      if (const auto service = assetsService_()) service->DeleteTemporaryResource(url);
    } else {
      AssetRequest& request = *found->second;
      request.localUrl = path;
      request.state = AssetRequest::State::Done;
      for (const AssetRequest::Element& element : request.elements) {
        if (element.ad) WritePath(*element.ad, element.isContent, path);
      }
    }
  }
  // Reached for an accepted, a refused and an unknown file alike; a path that skipped it would
  // lose a slot for good.
  FinishSlot();
}

void AssetsDownloadManager::OnDownloadFailed(
    const std::shared_ptr<Assets::IAssetFileDownloadRequest>& download) {
  const std::string url = download ? download->FileUrl() : std::string();
  {
    std::lock_guard lock(requestLock_);
    if (const auto found = requests_.find(url); found != requests_.end()) {
      found->second->state = AssetRequest::State::Failed;
    }
  }
  if (activeDownloads_.load() > 0) --activeDownloads_;
  HLOG_WARNING_FORMAT("[CP] Could not download asset {0}: {1} (status {2})", url,
                      download ? download->Error() : std::string("no request"),
                      download ? download->StatusCode() : 0);
  ProcessNextQueueElement();
}

bool AssetsDownloadManager::AcceptsFile(const AssetRequest& request,
                                        const std::string& path) const {
  return request.expectedSha256.empty() ||
         CreativeDigest::FileMatches(path, request.expectedSha256);
}

// The check keeps the count from going below zero, which would let more downloads run than the
// maximum.
void AssetsDownloadManager::FinishSlot() {
  if (activeDownloads_.load() > 0) --activeDownloads_;
  ProcessNextQueueElement();
}

// Stops only what is still waiting: running downloads keep their slots and finish as usual. The
// states are set before Clear, while the queue can still list the requests.
void AssetsDownloadManager::StopAllDownloads() {
  std::lock_guard lock(requestLock_);
  for (const RequestPtr& request : queue_.Snapshot()) request->state = AssetRequest::State::Stopped;
  queue_.Clear();
}

}  // namespace Halvora::CrossPromo
