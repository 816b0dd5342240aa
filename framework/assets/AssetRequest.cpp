/*
 * Keeps the shared life of an asset request: it holds a variant's download slot while downloading,
 * then ends through Finish or CancelDownload. Both release the slot and settle the outcome before
 * raising events.
 */
#include "framework/assets/AssetRequest.h"

#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/logging/Log.h"

namespace Halvora::Assets {

void AssetRequest::SetProgress(float progress) {
  progress_ = progress;
  OnProgressUpdated();
}

void AssetRequest::BindDownloadSlot(const std::shared_ptr<VariantDownloadSlot>& slot) {
  // Held weakly, because the slot owns the request and a strong link back would form a cycle.
  downloadSlot_ = slot;
  slot->request = shared_from_this();
}

void AssetRequest::ReleaseDownloadSlot() {
  const auto slot = downloadSlot_.lock();
  // Clears the slot only if it still names this request, so a successor's claim survives.
  if (slot && slot->request.get() == this) slot->request.reset();
  downloadSlot_.reset();
}

void AssetRequest::Finish(bool success) {
  if (isDone_) return;
  const auto keepAlive = shared_from_this();  // a handler may drop the last outside reference
  ReleaseDownloadSlot();
  isSuccessful_ = success;
  if (success) {
    HLOG_INFO("Asset request has been completed.");
  } else if (error_.empty()) {
    // Without an error text, a status set earlier is overwritten too.
    statusCode_ = AssetsRequestStatusCode::UnknownError;
    error_ = "Unknown texture request error.";
    HLOG_ERROR("Asset request finished with an unknown error.");
  } else {
    HLOG_ERROR_FORMAT("Asset request finished with an error: \"{0}\".", error_);
  }
  // Set before the events, so handlers see the final state and a nested Finish returns at once.
  isDone_ = true;
  state_ = AssetRequestState::Idle;
  SetProgress(1.0f);
  OnFinished();
}

void AssetRequest::CancelDownload() {
  if (state_ != AssetRequestState::Downloading || isDone_) {
    HLOG_WARNING("Cannot cancel request which is currently not downloading file.");
    return;
  }
  // Releasing the slot may drop the last other reference.
  const auto keepAlive = shared_from_this();
  ReleaseDownloadSlot();
  if (fileDownloadRequest_) fileDownloadRequest_->CancelDownload();
  isSuccessful_ = false;
  statusCode_ = AssetsRequestStatusCode::ClientClosedRequest;
  error_ = std::string(AssetsRequestStatusCode::GetMessage(statusCode_));
  isDone_ = true;
  state_ = AssetRequestState::Idle;
  SetProgress(1.0f);
  OnFinished();
}

}  // namespace Halvora::Assets
