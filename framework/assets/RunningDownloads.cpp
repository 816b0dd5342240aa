#include "framework/assets/RunningDownloads.h"

#include <algorithm>

#include "framework/assets/FileDownloadRequest.h"

namespace Halvora::Assets {

void RunningDownloads::Add(const std::weak_ptr<FileDownloadRequest>& request) {
  std::erase_if(requests_, [](const auto& weak) { return weak.expired(); });
  requests_.push_back(request);
}

void RunningDownloads::Remove(const FileDownloadRequest* request) {
  std::erase_if(requests_, [request](const auto& weak) {
    const auto alive = weak.lock();
    return !alive || alive.get() == request;
  });
}

void RunningDownloads::CancelAll() {
  // Cancel ends nothing inside the call, but a snapshot keeps the walk independent of it.
  const std::vector<std::weak_ptr<FileDownloadRequest>> running = std::move(requests_);
  requests_.clear();
  for (const auto& weak : running) {
    if (const auto request = weak.lock()) request->Cancel();
  }
}

}  // namespace Halvora::Assets
