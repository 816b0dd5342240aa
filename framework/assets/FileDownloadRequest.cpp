/*
 * Downloads one address into a uniquely named partial file and renames it over the destination
 * once the transfer has succeeded. Start checks the destination, then hands the client a callback
 * that leads to OnResponse, while progress numbers pass through shared atomics to OnProgress.
 * Failures found in Start, and cancellation, are posted through FailLater. All outcomes meet in
 * Complete, where `done_` lets only the first one through to raise events.
 */
#include "framework/assets/FileDownloadRequest.h"

#include <cstdint>
#include <system_error>
#include <utility>

#include "framework/assets/AssetsRequestStatusCode.h"
#include "platform/net/HttpRequest.h"

namespace Halvora::Assets {
namespace {

namespace fs = std::filesystem;
namespace Code = FileDownloaderStatusCode;

constexpr double kDefaultConnectSeconds = 10.0;

// Shared by all requests of the process, so two downloads to the same destination write to
// different partial files.
std::atomic<std::uint64_t> partialCounter{0};

std::string HttpStatusText(int status) {
  return "The server answered with HTTP status " + std::to_string(status) + ".";
}

}  // namespace

// The constructor is private so that each request is owned by a shared_ptr, which shared_from_this
// and weak_from_this need.
std::shared_ptr<FileDownloadRequest> FileDownloadRequest::Create(DownloadContext context,
                                                                 Settings settings) {
  return std::shared_ptr<FileDownloadRequest>(
      new FileDownloadRequest(std::move(context), std::move(settings)));
}

FileDownloadRequest::FileDownloadRequest(DownloadContext context, Settings settings)
    : context_(std::move(context)), settings_(std::move(settings)) {}

// The transport error is looked at first; the HTTP status counts only for None, Network and
// TooLarge. A Network error gives ServerError with status 503, BadWebRequest with 404 and
// UnknownError with 200.
std::int32_t FileDownloadRequest::StatusFor(const rv::HttpResponse& response) {
  const int status = response.status;
  switch (response.error) {
    case rv::HttpError::None:
      if (status >= 200 && status < 300) return Code::Success;
      return status >= 500 && status < 600 ? Code::ServerError : Code::BadWebRequest;
    case rv::HttpError::Timeout:
      return Code::Timeout;
    case rv::HttpError::DiskFull:
      return Code::NoSpaceOnDisk;
    case rv::HttpError::File:
      return Code::FileSaveFailed;
    case rv::HttpError::Cancelled:
      return Code::WebRequestCanceled;
    case rv::HttpError::RefusedUrl:
      return Code::BadWebRequest;
    case rv::HttpError::Network:
    case rv::HttpError::TooLarge:
      // A transfer that broke after a 2xx status is no success.
      if (status >= 200 && status < 300) return Code::UnknownError;
      return status >= 500 && status < 600 ? Code::ServerError : Code::BadWebRequest;
  }
  return Code::UnknownError;
}

// True means that an outcome will follow, not that the transfer began: a bad destination also
// returns true and is reported through Failed later.
bool FileDownloadRequest::Start() {
  if (started_ || done_ || cancelRequested_) return false;
  started_ = true;
  // A read-only root, an empty path and a path that cannot be resolved all leave `destination_`
  // empty, so one test below covers them.
  if (!FileUtility::IsReadOnly(settings_.root) && !settings_.relativePath.empty()) {
    const auto absolute = FileUtility::Absolute(settings_.root, settings_.relativePath);
    if (absolute.ok()) destination_ = absolute.value;
  }
  if (destination_.empty()) {
    FailLater(Code::FileSaveFailed,
              "The destination path is not a writable path inside its storage root.");
    return true;
  }
  std::error_code error;
  if (!settings_.overwriteIfExists && fs::exists(destination_, error)) {
    FailLater(Code::FileAlreadyExist,
              "Destination target file (" + destination_.string() +
                  ") exists. Set OverwriteIfExists to true, if you want to enable file "
                  "overwrites.");
    return true;
  }
  fs::create_directories(destination_.parent_path(), error);
  // The error is tested and not the return value, which is also false when the folder already
  // exists.
  if (error) {
    FailLater(Code::FileSaveFailed, "The destination folder cannot be created.");
    return true;
  }
  // "a.png" becomes "a.png.download-0". Being in the same folder lets the final step be a rename,
  // and Cache::DeletePartialDownloads finds leftovers by this suffix.
  partial_ = destination_;
  partial_ += std::string(kPartialSuffix) + std::to_string(partialCounter.fetch_add(1));

  rv::HttpRequest request = rv::HttpRequest::GetToFile(
      settings_.url, partial_,
      static_cast<std::size_t>(std::min<std::uint64_t>(settings_.maxBytes, SIZE_MAX)));
  request.maxRedirects = kMaxRedirects;
  if (settings_.timeoutMilliseconds > 0) {
    request.timeoutSeconds = settings_.timeoutMilliseconds / 1000.0;
    // A limit of 4000 ms gives 4 s for connecting too; 60000 ms gives 60 s overall and 10 s for
    // connecting.
    request.connectTimeoutSeconds = std::min(kDefaultConnectSeconds, request.timeoutSeconds);
  }
  // The worker thread only stores the numbers; one queued report at a time carries the latest.
  control_ = std::make_shared<rv::HttpTransferControl>(
      [state = progress_, post = context_.post, weak = weak_from_this()](std::uint64_t received,
                                                                         std::uint64_t total) {
        state->received.store(received, std::memory_order_relaxed);
        state->total.store(total, std::memory_order_relaxed);
        // A true old value means a report is already queued and will read the numbers just stored.
        // The closure holds the request weakly, because the request owns `control_` and a strong
        // reference would form a cycle.
        if (state->queued.exchange(true, std::memory_order_acq_rel)) return;
        post([weak] {
          if (const auto self = weak.lock()) self->OnProgress();
        });
      });
  request.control = control_;
  if (context_.running) context_.running->Add(weak_from_this());
  // The strong reference in this callback keeps the request alive while the client holds it, even
  // if the caller drops its own.
  context_.http->Send(std::move(request),
                      [self = shared_from_this()](const rv::HttpResponse& response) {
                        self->OnResponse(response);
                      });
  return true;
}

// Also works before Start: there is no transfer or partial file yet, but the failure is still
// reported and a later Start returns false.
void FileDownloadRequest::Cancel() {
  if (done_ || cancelRequested_) return;
  cancelRequested_ = true;
  if (control_) control_->Cancel();
  RemovePartialFiles();
  FailLater(Code::WebRequestCanceled, "Request has been cancelled.");
}

// The transfer may still be writing: its file is unlinked under it, and a move into place that
// comes later finds nothing to move.
void FileDownloadRequest::RemovePartialFiles() {
  if (partial_.empty()) return;
  std::error_code ignored;
  fs::remove(rv::HttpRequest::PartFile(partial_), ignored);
  fs::remove(partial_, ignored);
}

// Posting keeps events out of Start and Cancel, and the captured reference keeps the request alive
// until then. If two failures are queued, the one that runs first decides the status.
void FileDownloadRequest::FailLater(std::int32_t statusCode, std::string error) {
  context_.post([self = shared_from_this(), statusCode, error = std::move(error)]() mutable {
    self->Complete(false, statusCode, std::move(error));
  });
}

void FileDownloadRequest::OnProgress() {
  // Cleared before the numbers are read: a report arriving after the read can then queue another
  // call, so the latest value is not lost.
  progress_->queued.store(false, std::memory_order_release);
  if (done_) return;
  const std::uint64_t total = progress_->total.load(std::memory_order_relaxed);
  const std::uint64_t received = progress_->received.load(std::memory_order_relaxed);
  // 300 of 1200 bytes gives 0.25; a total of 0 gives 0. The two numbers are stored separately and
  // may not match, so the result is capped at 1.
  const float fraction =
      total == 0 ? 0.0f
                 : static_cast<float>(static_cast<double>(received) / static_cast<double>(total));
  progressChanged_.Raise(std::min(fraction, 1.0f));
}

void FileDownloadRequest::OnResponse(const rv::HttpResponse& response) {
  std::error_code error;
  const fs::path partialFile = std::exchange(partial_, {});
  // After a cancellation the posted failure gives the outcome; here only the file that the
  // transfer may have left is removed.
  if (done_ || cancelRequested_) {
    fs::remove(partialFile, error);
    return;
  }
  // Stored before the status is judged, so handlers of a failure can read them too.
  contentType_ = response.contentType;
  httpStatus_ = response.status;
  const std::int32_t statusCode = StatusFor(response);
  if (statusCode != Code::Success) {
    fs::remove(partialFile, error);
    Complete(false, statusCode,
             response.error == rv::HttpError::None ? HttpStatusText(response.status)
                                                   : response.errorText);
    return;
  }
  fs::rename(partialFile, destination_, error);  // replaces an older file
  if (error) {
    fs::remove(partialFile, error);
    Complete(false, Code::FileSaveFailed, "The downloaded file cannot be moved into place.");
    return;
  }
  Complete(true, Code::Success, {});
}

void FileDownloadRequest::Complete(bool success, std::int32_t statusCode, std::string error) {
  // The flag is set before any event is raised, so a handler that calls Cancel changes nothing.
  if (done_) return;
  done_ = true;
  // Leaves the list before the events, so handlers no longer find this request among the running
  // ones.
  if (context_.running) context_.running->Remove(this);
  successful_ = success;
  statusCode_ = statusCode;
  error_ = std::move(error);
  const auto keepAlive = shared_from_this();  // a handler may drop the last outside reference
  if (success)
    succeeded_.Raise(*this);
  else
    failed_.Raise(*this);
  executed_.Raise(*this);
}

}  // namespace Halvora::Assets
