#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "framework/assets/DownloadContext.h"
#include "framework/core/FileUtility.h"
#include "platform/engine/Event.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpTransferControl.h"

namespace Halvora::Assets {

// The framework's download of one address to one file. The body goes to a partial file beside
// the destination (destination + ".download-N") and is moved over the destination only when the
// whole answer arrived with a 2xx status, on the main thread: a failed, cancelled, cut-off or
// too large transfer never leaves a file that looks downloaded. Cancel removes the partial files
// at once, so a download cancelled at exit leaves none even if no later frame runs.
//
// Events run on the main thread, never inside Start or Cancel, in subscription order:
// ProgressChanged (0..1, coalesced: at most one queued at a time) while bytes arrive, then
// exactly one of Succeeded or Failed, then Executed. A request in flight keeps itself alive.
//
// Status codes (FileDownloaderStatusCode): 0 success; 1 a transfer that broke after a 2xx
// status; 2 time-out; 100 the file cannot be written or moved; 101 no space (or the file-size
// limit); 102 the destination exists and overwriting is off; 400 a refused address, no answer, or
// an answer below 200 or in 300..499; 401 cancelled; 500 a 5xx answer.
class FileDownloadRequest : public std::enable_shared_from_this<FileDownloadRequest> {
 public:
  static constexpr std::string_view kPartialSuffix = ".download-";
  static constexpr int kMaxRedirects = 10;
  // Large enough for any creative or bundle of this program; callers may set their own.
  static constexpr std::uint64_t kDefaultMaxBytes = 64u * 1024u * 1024u;

  struct Settings {
    std::string url;
    std::string relativePath;  // under `root`
    TargetDirectory root = TargetDirectory::PersistentDataPath;
    std::int32_t timeoutMilliseconds = 60000;  // the whole transfer; 0 or less: no limit
    bool overwriteIfExists = false;
    std::uint64_t maxBytes = kDefaultMaxBytes;  // a larger body fails the download
  };

  static std::shared_ptr<FileDownloadRequest> Create(DownloadContext context, Settings settings);

  const std::string& Url() const { return settings_.url; }
  const Settings& settings() const { return settings_; }
  // The destination's absolute path once started; empty before, or when the relative path
  // leaves its root.
  const std::filesystem::path& Destination() const { return destination_; }

  rv::Event<float>& ProgressChanged() { return progressChanged_; }
  rv::Event<FileDownloadRequest&>& Succeeded() { return succeeded_; }
  rv::Event<FileDownloadRequest&>& Failed() { return failed_; }
  rv::Event<FileDownloadRequest&>& Executed() { return executed_; }

  // Starts the transfer; false (doing nothing) when already started or cancelled.
  bool Start();
  // Fails the request with 401 "Request has been cancelled." at the next dispatch and stops the
  // transfer. Nothing once done.
  void Cancel();

  bool IsStarted() const { return started_; }
  bool IsDone() const { return done_; }
  bool IsSuccessful() const { return successful_; }
  std::int32_t StatusCode() const { return statusCode_; }
  const std::string& Error() const { return error_; }
  const std::string& ContentType() const { return contentType_; }
  int HttpStatus() const { return httpStatus_; }

  // The downloader status of a transport result.
  static std::int32_t StatusFor(const rv::HttpResponse& response);

 private:
  struct ProgressState {
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> queued{false};
  };

  FileDownloadRequest(DownloadContext context, Settings settings);
  void FailLater(std::int32_t statusCode, std::string error);
  void OnResponse(const rv::HttpResponse& response);
  void RemovePartialFiles();
  void OnProgress();
  void Complete(bool success, std::int32_t statusCode, std::string error);

  DownloadContext context_;
  Settings settings_;
  std::filesystem::path destination_;
  std::filesystem::path partial_;  // set while a transfer may write it
  std::shared_ptr<rv::HttpTransferControl> control_;
  std::shared_ptr<ProgressState> progress_ = std::make_shared<ProgressState>();
  bool started_ = false;
  bool cancelRequested_ = false;
  bool done_ = false;
  bool successful_ = false;
  std::int32_t statusCode_ = 0;
  std::string error_;
  std::string contentType_;
  int httpStatus_ = 0;
  rv::Event<float> progressChanged_;
  rv::Event<FileDownloadRequest&> succeeded_;
  rv::Event<FileDownloadRequest&> failed_;
  rv::Event<FileDownloadRequest&> executed_;
};

}  // namespace Halvora::Assets
