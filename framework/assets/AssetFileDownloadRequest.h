#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/assets/DownloadContext.h"
#include "framework/assets/FileDownloadRequest.h"
#include "framework/assets/IAssetFileDownloadRequest.h"

namespace Halvora::Assets {

// Downloads one file into the asset cache: on success it writes the file's record (version,
// content type, extension) to savePath + ".meta" and gives the file the extension of its content
// type; on failure it deletes the file and its record. Main thread.
//
// A request can also be finalised without ever being started, to hand a known result (a cache
// hit, a refusal) to callbacks.
class AssetFileDownloadRequest final
    : public IAssetFileDownloadRequest,
      public std::enable_shared_from_this<AssetFileDownloadRequest> {
 public:
  // `relativeSavePath` is under persistent storage and names the file without its extension; a
  // body past `maxBytes` fails the download.
  static std::shared_ptr<AssetFileDownloadRequest> Create(
      DownloadContext context, std::string url, std::string relativeSavePath, std::uint32_t version,
      std::int32_t timeoutMilliseconds,
      std::uint64_t maxBytes = FileDownloadRequest::kDefaultMaxBytes);

  // The extension for a content type: exact, case-sensitive matches only, otherwise empty.
  static std::string_view ExtensionForContentType(std::string_view contentType);
  // The asset status code of a downloader status code.
  static std::int32_t AnalyzeFileDownloaderStatusCode(std::int32_t downloaderStatusCode);

  bool IsDone() const override { return isDone_; }
  bool IsSuccessful() const override { return isSuccessful_; }
  std::int32_t StatusCode() const override { return statusCode_; }
  void SetStatusCode(std::int32_t statusCode) override { statusCode_ = statusCode; }
  std::string Error() const override;
  std::string DestinationPath() const override;
  std::string FileUrl() const override { return download_->Url(); }
  void StartDownload(DownloadProgressCallback downloadProgressChangedTo,
                     FileDownloadCallback downloadSucceeded,
                     FileDownloadCallback downloadFailed) override;
  void StartDownload() override { StartDownload({}, {}, {}); }
  void CancelDownload() override { download_->Cancel(); }

  // Marks the request done. The status comes from the download; a failure never carries
  // Success: it keeps a status set before, or becomes UnknownError.
  void Finalize(bool success);
  // The error text of a request finalised without a transfer.
  void SetError(std::string error) { errorOverride_ = std::move(error); }
  // The final path relative to persistent storage (with the extension once it has one).
  const std::string& RelativeSavePath() const { return relativeSavePath_; }
  std::uint32_t version() const { return version_; }
  const std::shared_ptr<FileDownloadRequest>& fileDownloadRequest() const { return download_; }

 private:
  AssetFileDownloadRequest(std::shared_ptr<FileDownloadRequest> download,
                           std::string relativeSavePath, std::uint32_t version);
  void OnDownloadSucceeded();
  void OnDownloadFailed();
  // Moves the downloaded file to its extension's path, replacing an older file there.
  bool GiveExtension(const std::string& target);
  void Fail(std::int32_t statusCode, std::string error);

  std::shared_ptr<FileDownloadRequest> download_;
  std::string savePath_;          // the path without extension; the record is savePath_ + ".meta"
  std::string relativeSavePath_;  // the file's current path
  std::uint32_t version_;
  bool isDone_ = false;
  bool isSuccessful_ = false;
  bool downloadStarted_ = false;
  std::int32_t statusCode_ = 0;
  std::string errorOverride_;
  std::pair<FileDownloadCallback, FileDownloadCallback> ReleaseCallbacks();

  FileDownloadCallback successCallback_;
  FileDownloadCallback failureCallback_;
  rv::Subscription progressSubscription_;
  rv::Subscription succeededSubscription_;
  rv::Subscription failedSubscription_;
};

}  // namespace Halvora::Assets
