#pragma once

#include <memory>
#include <vector>

namespace Halvora::Assets {

class FileDownloadRequest;

// The file downloads of one owner that have started and not ended, so that the owner can cancel
// them when it goes away (at exit): a cancelled download removes its partial files at once.
// Holds the requests weakly. Main thread.
class RunningDownloads {
 public:
  void Add(const std::weak_ptr<FileDownloadRequest>& request);
  void Remove(const FileDownloadRequest* request);
  // Cancels every download still running; each fails with 401 at the next dispatch, if any.
  void CancelAll();
  std::size_t size() const { return requests_.size(); }

 private:
  std::vector<std::weak_ptr<FileDownloadRequest>> requests_;
};

}  // namespace Halvora::Assets
