#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/AssetsResource.h"
#include "framework/assets/IAssetFileDownloadRequest.h"
#include "framework/assets/IAssetRequest.h"
#include "platform/engine/Event.h"

namespace Halvora::Assets {

// The common request: state, progress, outcome, and the file download behind it. It finishes
// once: a later Finish (a cancelled download reporting its failure) changes nothing.
class AssetRequest : public virtual IAssetRequest,
                     public std::enable_shared_from_this<AssetRequest> {
 public:
  AssetRequest() = default;
  AssetRequest(const AssetRequest&) = delete;
  AssetRequest& operator=(const AssetRequest&) = delete;

  AssetRequestState State() const override { return state_; }
  bool IsDone() const override { return isDone_; }
  bool IsSuccessful() const override { return isSuccessful_; }
  const std::string& Error() const override { return error_; }
  void SetError(std::string error) override { error_ = std::move(error); }
  std::int32_t StatusCode() const override { return statusCode_; }
  void SetStatusCode(std::int32_t statusCode) override { statusCode_ = statusCode; }
  float Progress() const override { return progress_; }
  // Ends a download in progress: 499 "Client closed the request.", finished at once. Only logs
  // a warning when the request is not downloading.
  void CancelDownload() override;

  void SetState(AssetRequestState state) { state_ = state; }
  void SetProgress(float progress);
  // Ends the request: success logs it; a failure without an error text becomes UnknownError.
  // Progress 1, done, Idle; then OnFinished. Does nothing when already done.
  virtual void Finish(bool success);

  // Makes this the request downloading a variant; the slot is released when the request ends
  // (finished, cancelled, or failed on any path), so the variant never stays locked.
  void BindDownloadSlot(const std::shared_ptr<VariantDownloadSlot>& slot);
  void ReleaseDownloadSlot();

  // Keeps a caller's subscription to the request's events for the request's lifetime.
  void KeepSubscription(rv::Subscription subscription) {
    subscriptions_.push_back(std::move(subscription));
  }

  const std::shared_ptr<IAssetFileDownloadRequest>& FileDownloadRequest() const {
    return fileDownloadRequest_;
  }
  void SetFileDownloadRequest(std::shared_ptr<IAssetFileDownloadRequest> request) {
    fileDownloadRequest_ = std::move(request);
  }

 protected:
  // Raise the request's events (texture and bundle requests).
  virtual void OnProgressUpdated() {}
  virtual void OnFinished() {}

 private:
  std::shared_ptr<IAssetFileDownloadRequest> fileDownloadRequest_;
  std::weak_ptr<VariantDownloadSlot> downloadSlot_;
  std::vector<rv::Subscription> subscriptions_;
  AssetRequestState state_ = AssetRequestState::Idle;
  bool isDone_ = false;
  bool isSuccessful_ = false;
  std::string error_;
  std::int32_t statusCode_ = 0;
  float progress_ = 0.0f;
};

}  // namespace Halvora::Assets
