#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Halvora::Assets {

class IAssetFileDownloadRequest;

using DownloadProgressCallback = std::function<void(float)>;
using FileDownloadCallback = std::function<void(const std::shared_ptr<IAssetFileDownloadRequest>&)>;

// One file downloaded into the asset cache, as handed to download callbacks. Main thread.
class IAssetFileDownloadRequest {
 public:
  virtual ~IAssetFileDownloadRequest() = default;
  virtual bool IsDone() const = 0;
  virtual bool IsSuccessful() const = 0;
  virtual std::int32_t StatusCode() const = 0;  // an AssetsRequestStatusCode
  virtual void SetStatusCode(std::int32_t statusCode) = 0;
  virtual std::string Error() const = 0;
  // The absolute path of the file, with the extension its content type gave it.
  virtual std::string DestinationPath() const = 0;
  virtual std::string FileUrl() const = 0;
  virtual void StartDownload(DownloadProgressCallback downloadProgressChangedTo,
                             FileDownloadCallback downloadSucceeded,
                             FileDownloadCallback downloadFailed) = 0;
  virtual void StartDownload() = 0;
  virtual void CancelDownload() = 0;
};

}  // namespace Halvora::Assets
