#pragma once

#include "framework/assets/AssetBundle.h"
#include "framework/assets/IAssetRequest.h"
#include "platform/engine/Event.h"

namespace Halvora::Assets {

// A request that ends with a loaded bundle.
class IBundleRequest : public virtual IAssetRequest {
 public:
  virtual const AssetBundleRef& Bundle() const = 0;
  virtual rv::Event<IBundleRequest&>& ProgressUpdated() = 0;
  virtual rv::Event<IBundleRequest&>& Finished() = 0;
};

using BundleRequestCallback = std::function<void(IBundleRequest&)>;

}  // namespace Halvora::Assets
