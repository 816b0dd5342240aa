#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace rv {

// Watches and steers one transfer from outside: byte progress and cancelling. Shared between the
// caller and the client that runs the transfer.
class HttpTransferControl {
 public:
  // Called on the client's worker thread as bytes arrive; `total` is 0 while unknown.
  using ProgressHandler = std::function<void(std::uint64_t received, std::uint64_t total)>;

  explicit HttpTransferControl(ProgressHandler onProgress = {})
      : onProgress_(std::move(onProgress)) {}

  // Ends the transfer with HttpError::Cancelled (its callback still runs once, later). Any thread.
  void Cancel();
  bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }

  // For the client: reports bytes (worker thread) and sets the hook that wakes its worker when
  // Cancel is called (an empty hook detaches; Cancel never runs a detached hook).
  void ReportProgress(std::uint64_t received, std::uint64_t total) const;
  void SetWaker(std::function<void()> waker);

 private:
  std::atomic<bool> cancelled_{false};
  ProgressHandler onProgress_;
  std::mutex wakerMutex_;
  std::function<void()> waker_;  // under wakerMutex_
};

}  // namespace rv
