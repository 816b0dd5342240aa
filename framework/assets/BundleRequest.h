/*
 * Carries an asset bundle through a request: SetBundle stores the bundle, and the protected
 * progress and finish hooks pass the base request's notifications on as events typed to
 * IBundleRequest, so a handler receives the request and can read Bundle() from it.
 */
#pragma once

#include "framework/assets/AssetRequest.h"
#include "framework/assets/IBundleRequest.h"

namespace Halvora::Assets {

class BundleRequest final : public AssetRequest, public IBundleRequest {
 public:
  const AssetBundleRef& Bundle() const override { return bundle_; }
  void SetBundle(AssetBundleRef bundle) { bundle_ = std::move(bundle); }
  rv::Event<IBundleRequest&>& ProgressUpdated() override { return progressUpdated_; }
  rv::Event<IBundleRequest&>& Finished() override { return finished_; }

 protected:
  void OnProgressUpdated() override { progressUpdated_.Raise(*this); }
  void OnFinished() override { finished_.Raise(*this); }

 private:
  AssetBundleRef bundle_;
  rv::Event<IBundleRequest&> progressUpdated_;
  rv::Event<IBundleRequest&> finished_;
};

}  // namespace Halvora::Assets
