#pragma once

#include "framework/crosspromo/AdFilterArgs.h"

namespace Halvora::CrossPromo {

class AssetsDownloadManager;

// What a placement's ad queue needs of the service: the filter's verdict and the downloader.
class IAdQueueHost {
 public:
  virtual ~IAdQueueHost() = default;
  virtual bool CanShowAd(const AdFilterArgs& args) = 0;
  virtual AssetsDownloadManager& GetAssetsDownloadManager() = 0;
};

}  // namespace Halvora::CrossPromo
