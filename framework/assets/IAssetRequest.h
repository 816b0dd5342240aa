#pragma once

#include <cstdint>
#include <string>

namespace Halvora::Assets {

enum class AssetRequestState { Idle = 0, Downloading = 1, Loading = 2 };

// A download or load of an asset, watched by its caller. Main thread.
class IAssetRequest {
 public:
  virtual ~IAssetRequest() = default;
  virtual AssetRequestState State() const = 0;
  virtual bool IsDone() const = 0;
  virtual bool IsSuccessful() const = 0;
  virtual const std::string& Error() const = 0;
  virtual void SetError(std::string error) = 0;
  virtual std::int32_t StatusCode() const = 0;  // an AssetsRequestStatusCode
  virtual void SetStatusCode(std::int32_t statusCode) = 0;
  virtual float Progress() const = 0;
  virtual void CancelDownload() = 0;
};

}  // namespace Halvora::Assets
