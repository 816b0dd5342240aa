/*
 * Passes cancelling and progress between the caller and the client's worker, using an atomic flag
 * and a mutex-guarded waker.
 */
#include "platform/net/HttpTransferControl.h"

#include <utility>

namespace rv {

void HttpTransferControl::Cancel() {
  // Set before the waker runs, so the woken worker already sees the flag.
  cancelled_.store(true, std::memory_order_release);
  std::lock_guard lock(wakerMutex_);
  if (waker_) waker_();
}

void HttpTransferControl::ReportProgress(std::uint64_t received, std::uint64_t total) const {
  if (onProgress_) onProgress_(received, total);
}

void HttpTransferControl::SetWaker(std::function<void()> waker) {
  std::lock_guard lock(wakerMutex_);
  waker_ = std::move(waker);
}

}  // namespace rv
