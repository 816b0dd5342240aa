/*
 * Runs one transfer into the cache and turns its result into a stored file with a record.
 * StartDownload subscribes to the inner download and starts it. A good transfer reaches
 * OnDownloadSucceeded, which writes the record, moves the file to its extension and finalises, or
 * ends in Fail when one of those steps goes wrong; a bad transfer reaches OnDownloadFailed. These
 * endings keep one order: files and state are settled, then the subscriptions are dropped, and the
 * caller's callback runs last, so it sees a finished request.
 */
#include "framework/assets/AssetFileDownloadRequest.h"

#include <stdexcept>

#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/Cache.h"
#include "framework/logging/Log.h"

namespace Halvora::Assets {
namespace {

constexpr TargetDirectory kRoot = Cache::kCacheTargetDirectory;

}  // namespace

std::shared_ptr<AssetFileDownloadRequest> AssetFileDownloadRequest::Create(
    DownloadContext context, std::string url, std::string relativeSavePath, std::uint32_t version,
    std::int32_t timeoutMilliseconds, std::uint64_t maxBytes) {
  FileDownloadRequest::Settings settings;
  settings.url = std::move(url);
  settings.relativePath = relativeSavePath;
  settings.root = kRoot;
  settings.timeoutMilliseconds = timeoutMilliseconds;
  settings.maxBytes = maxBytes;
  // A later version is saved under the same path, so a file already there has to be replaced.
  settings.overwriteIfExists = true;
  auto download = FileDownloadRequest::Create(std::move(context), std::move(settings));
  // The constructor is private, which std::make_shared cannot reach; shared_from_this later relies
  // on this owner.
  return std::shared_ptr<AssetFileDownloadRequest>(
      new AssetFileDownloadRequest(std::move(download), std::move(relativeSavePath), version));
}

// Both paths start equal: savePath_ stays bare as the key of the record, while relativeSavePath_
// gains the extension on success. savePath_ is declared first, so it copies the argument before
// the move empties it.
AssetFileDownloadRequest::AssetFileDownloadRequest(std::shared_ptr<FileDownloadRequest> download,
                                                   std::string relativeSavePath,
                                                   std::uint32_t version)
    : download_(std::move(download)),
      savePath_(relativeSavePath),
      relativeSavePath_(std::move(relativeSavePath)),
      version_(version) {}

std::string_view AssetFileDownloadRequest::ExtensionForContentType(std::string_view contentType) {
  if (contentType == "video/mp4") return ".mp4";
  if (contentType == "text/html") return ".html";
  if (contentType == "image/png") return ".png";
  if (contentType == "image/gif") return ".gif";
  if (contentType == "image/jpg" || contentType == "image/jpeg") return ".jpg";
  // An unlisted type is no failure: the file then stays at the bare save path and its record holds
  // an empty extension.
  return {};
}

std::int32_t AssetFileDownloadRequest::AnalyzeFileDownloaderStatusCode(
    std::int32_t downloaderStatusCode) {
  namespace From = FileDownloaderStatusCode;
  namespace To = AssetsRequestStatusCode;
  switch (downloaderStatusCode) {
    case From::Success:
      return To::Success;
    case From::FileSaveFailed:
    case From::FileAlreadyExist:
      return To::ResourceSaveFailed;
    case From::NoSpaceOnDisk:
      return To::NoSpaceOnDisk;
    case From::BadWebRequest:
      return To::BadWebRequest;
    case From::WebRequestCanceled:
      return To::WebRequestCanceled;
    case From::ServerError:
      return To::ServerError;
    default:
      return To::UnknownError;  // also UnknownError and Timeout
  }
}

// The override wins because it describes what the transfer cannot know, such as a record that
// failed to be written after a good download.
std::string AssetFileDownloadRequest::Error() const {
  return errorOverride_.empty() ? download_->Error() : errorOverride_;
}

std::string AssetFileDownloadRequest::DestinationPath() const {
  // Holds the bare path until a download succeeds; a path that cannot be resolved gives an empty
  // string.
  const auto absolute = FileUtility::Absolute(kRoot, relativeSavePath_);
  return absolute.ok() ? absolute.value.string() : std::string();
}

// A refused second start only logs: the callbacks passed with it are neither stored nor run.
void AssetFileDownloadRequest::StartDownload(DownloadProgressCallback downloadProgressChangedTo,
                                             FileDownloadCallback downloadSucceeded,
                                             FileDownloadCallback downloadFailed) {
  if (isDone_) {
    HLOG_ERROR("The download process has already been finalized.");
    return;
  }
  if (downloadStarted_) {
    HLOG_ERROR("The download process has already been started");
    return;
  }
  downloadStarted_ = true;
  if (downloadProgressChangedTo) {
    progressSubscription_ =
        download_->ProgressChanged().Subscribe(std::move(downloadProgressChangedTo));
  }
  successCallback_ = std::move(downloadSucceeded);
  failureCallback_ = std::move(downloadFailed);
  // The handlers hold the request until its download has reported; they are dropped then.
  succeededSubscription_ = download_->Succeeded().Subscribe(
      [self = shared_from_this()](FileDownloadRequest&) { self->OnDownloadSucceeded(); });
  failedSubscription_ = download_->Failed().Subscribe(
      [self = shared_from_this()](FileDownloadRequest&) { self->OnDownloadFailed(); });
  // Comes last so that an outcome reported from inside Start already finds the handlers and
  // callbacks in place.
  download_->Start();
}

void AssetFileDownloadRequest::Finalize(bool success) {
  isDone_ = true;
  isSuccessful_ = success;
  const std::int32_t translated = AnalyzeFileDownloaderStatusCode(download_->StatusCode());
  // On failure a translated error such as NoSpaceOnDisk replaces the status. If the download
  // itself reports Success, a status set earlier through SetStatusCode is kept, and only a
  // leftover Success becomes UnknownError.
  if (success || translated != AssetsRequestStatusCode::Success) {
    statusCode_ = translated;
  } else if (statusCode_ == AssetsRequestStatusCode::Success) {
    statusCode_ = AssetsRequestStatusCode::UnknownError;
  }
}

void AssetFileDownloadRequest::OnDownloadSucceeded() {
  // Resetting the subscriptions drops the references their handlers hold, so this one keeps the
  // request alive until the method returns.
  const auto self = shared_from_this();
  const std::string extension(ExtensionForContentType(download_->ContentType()));
  // A stale copy saved with another extension goes, so one save path never has two files.
  if (const auto old = Cache::ReadRecord(savePath_);
      old && old->fileExtension != extension && !old->fileExtension.empty()) {
    (void)FileUtility::Delete(kRoot, savePath_ + old->fileExtension);
  }
  // The new record replaces the old one, so the old extension had to be read before this point.
  // With a recorded ".png" and a new ".jpg", the ".png" file is already deleted here.
  try {
    Cache::CreateFileMeta(savePath_, savePath_, version_, download_->ContentType(), extension);
  } catch (const std::exception&) {
    HLOG_ERROR_FORMAT(
        "Could not create meta file for asset '{0}' in version '{1}'. The file might be corrupted.",
        savePath_, version_);
    Fail(AssetsRequestStatusCode::ResourceSaveFailed, "The cache record cannot be written.");
    return;
  }
  // Without an extension there is nothing to move. If the move fails, Fail also removes the record
  // just written, so no record is left describing a file that never arrived.
  if (!extension.empty() && !GiveExtension(savePath_ + extension)) {
    Fail(AssetsRequestStatusCode::ResourceSaveFailed,
         "The downloaded file cannot be moved to its final path.");
    return;
  }
  // Set before the callback runs, so DestinationPath already names the moved file there.
  relativeSavePath_ = savePath_ + extension;
  Finalize(true);
  progressSubscription_.Reset();
  succeededSubscription_.Reset();
  failedSubscription_.Reset();
  ReleaseCallbacks().first(self);
}

// The outcome callbacks run once; they are let go first, because they usually hold the asset
// request that holds this download (a cycle that would outlive both).
std::pair<FileDownloadCallback, FileDownloadCallback> AssetFileDownloadRequest::ReleaseCallbacks() {
  FileDownloadCallback success = std::move(successCallback_);
  FileDownloadCallback failure = std::move(failureCallback_);
  // A move need not leave its source empty, so the members are cleared explicitly to break the
  // cycle.
  successCallback_ = nullptr;
  failureCallback_ = nullptr;
  // Empty callbacks become no-ops, so the callers can invoke either half of the pair without a
  // test.
  if (!success) success = [](const std::shared_ptr<IAssetFileDownloadRequest>&) {};
  if (!failure) failure = [](const std::shared_ptr<IAssetFileDownloadRequest>&) {};
  return {std::move(success), std::move(failure)};
}

bool AssetFileDownloadRequest::GiveExtension(const std::string& target) {
  // The target is cleared first because an occupied path makes the move fail. The delete's own
  // result is ignored, since the move's status decides the outcome.
  if (FileUtility::Exists(kRoot, target)) (void)FileUtility::Delete(kRoot, target);
  const FileStatus moved = FileUtility::Move(kRoot, savePath_, kRoot, target);
  if (moved.error == FileError::TargetExists) HLOG_ERROR("Cannot move file to the occupied path.");
  return moved.ok();
}

void AssetFileDownloadRequest::OnDownloadFailed() {
  const auto self = shared_from_this();
  // Runs before the callback, so a caller that reacts by asking for the asset again does not race
  // this cleanup.
  Cache::DeleteFile(savePath_, true);
  Finalize(false);
  progressSubscription_.Reset();
  succeededSubscription_.Reset();
  failedSubscription_.Reset();
  ReleaseCallbacks().second(self);
}

// Ends a request whose transfer worked but whose storing did not. It bypasses Finalize because the
// download's own code and text would not describe this failure.
void AssetFileDownloadRequest::Fail(std::int32_t statusCode, std::string error) {
  const auto self = shared_from_this();
  Cache::DeleteFile(savePath_, true);
  statusCode_ = statusCode;
  errorOverride_ = std::move(error);
  isDone_ = true;
  isSuccessful_ = false;
  progressSubscription_.Reset();
  succeededSubscription_.Reset();
  failedSubscription_.Reset();
  ReleaseCallbacks().second(self);
}

}  // namespace Halvora::Assets
