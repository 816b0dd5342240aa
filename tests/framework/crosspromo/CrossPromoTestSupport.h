/*
 * Provides the fakes and advert builders that cross-promotion tests share. A download request is
 * recorded with its callbacks and stays open until a test calls Succeed or Fail, which claim the
 * record through Take and answer with a finished FakeFileDownload. In synchronous mode the request
 * is answered before it returns. FakeQueueHost joins this service to a real download manager and a
 * filter the test controls. Finished downloads are remembered by their position in the list of
 * begun ones, so entries of that list must not be removed or reordered.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/assets/IAssetsService.h"
#include "framework/crosspromo/AdData.h"
#include "framework/crosspromo/AssetsDownloadManager.h"
#include "framework/crosspromo/IAdQueueHost.h"

namespace Halvora::CrossPromo::test {

// A finished (or failed) file download as the asset service hands it to callbacks.
class FakeFileDownload final : public Assets::IAssetFileDownloadRequest {
 public:
  FakeFileDownload(std::string url, std::string path, bool succeeded)
      : url_(std::move(url)), path_(std::move(path)), succeeded_(succeeded) {}
  // Constant, because the object is created only when a download has already ended.
  bool IsDone() const override { return true; }
  bool IsSuccessful() const override { return succeeded_; }
  // Status, error text and success flag all follow from the one flag, so they cannot contradict
  // each other: 0 with an empty error, or 1 with "failed".
  std::int32_t StatusCode() const override { return succeeded_ ? 0 : 1; }
  void SetStatusCode(std::int32_t) override {}
  std::string Error() const override { return succeeded_ ? "" : "failed"; }
  std::string DestinationPath() const override { return path_; }
  std::string FileUrl() const override { return url_; }
  void StartDownload(Assets::DownloadProgressCallback, Assets::FileDownloadCallback,
                     Assets::FileDownloadCallback) override {}
  void StartDownload() override {}
  void CancelDownload() override {}

 private:
  std::string url_;
  std::string path_;
  bool succeeded_;
};

// An asset service whose temporary downloads the test finishes (deferred), or that answers every
// download inside the call as a cache hit does (synchronous). Only the temporary-resource part
// is used by the creative downloader; the rest does nothing.
class FakeAssetsService final : public Assets::IAssetsService {
 public:
  // Keeps both callbacks, so the outcome can be chosen long after the request was made.
  struct Started {
    std::string url;
    std::uint32_t version = 0;
    Assets::FileDownloadCallback succeeded;
    Assets::FileDownloadCallback failed;
  };

  bool synchronous = false;
  std::vector<Started> started;  // every download begun, in order
  std::vector<std::string> deleted;

  // The same address gives the same path throughout a run, but std::hash promises nothing between
  // runs, so paths must not be written into tests as constants. No file is created there.
  static std::string PathFor(const std::string& url) {
    return "/cache/" + std::to_string(std::hash<std::string>{}(url));
  }

  // Finishes the download begun for `url` (the earliest one not yet finished).
  void Succeed(const std::string& url, const std::string& path = {}) {
    // Take marks the download finished and returns a copy before the callback runs. The callback
    // may begin further downloads, which can reallocate the list and would leave a reference into
    // it dangling.
    Started download = Take(url);
    download.succeeded(
        std::make_shared<FakeFileDownload>(url, path.empty() ? PathFor(url) : path, true));
  }
  // Takes the earliest open download for the address, as Succeed does, but answers through the
  // failure callback with an empty path.
  void Fail(const std::string& url) {
    Started download = Take(url);
    download.failed(std::make_shared<FakeFileDownload>(url, "", false));
  }
  // Lists finished downloads as well as open ones in starting order, so the last element is the
  // latest request.
  std::vector<std::string> StartedUrls() const {
    std::vector<std::string> urls;
    for (const Started& download : started) urls.push_back(download.url);
    return urls;
  }
  // Each finished index refers to an entry of the list, and the list only grows, so the
  // subtraction cannot wrap: 3 begun and 1 finished leave 2. Clearing the list from a test would
  // break this.
  std::size_t Pending() const { return started.size() - finished_.size(); }

  void DownloadTemporaryResource(std::string_view url, std::uint32_t version,
                                 Assets::DownloadProgressCallback,
                                 Assets::FileDownloadCallback succeeded,
                                 Assets::FileDownloadCallback failed) override {
    // Recorded first, because the synchronous answer below looks the download up in this list.
    started.push_back({std::string(url), version, succeeded, failed});
    // Runs the success callback inside the caller's own call, so the caller must already be
    // prepared for the answer when it asks.
    if (synchronous) Succeed(std::string(url));
  }
  // Only notes the address for tests to inspect; records of begun and finished downloads stay as
  // they are.
  void DeleteTemporaryResource(std::string_view url) override { deleted.emplace_back(url); }

  void AddDefaultVariant(std::string) override {}
  // The interface wants a reference, so the list is a member; it stays empty because added
  // variants are ignored.
  const std::vector<std::string>& GetDefaultVariants() const override { return variants_; }
  bool IsDownloadingResource(std::string_view) override { return false; }
  bool IsDownloadingResource(std::string_view, std::string_view) override { return false; }
  std::shared_ptr<Assets::IAssetRequest> GetCurrentDownloadRequest(std::string_view) override {
    return nullptr;
  }
  std::shared_ptr<Assets::IAssetRequest> GetCurrentDownloadRequest(std::string_view,
                                                                   std::string_view) override {
    return nullptr;
  }
  void CancelDownload(std::string_view) override {}
  void CancelDownload(std::string_view, std::string_view) override {}
  bool IsResourceUpToDate(std::string_view) override { return false; }
  bool IsResourceUpToDate(std::string_view, std::string_view) override { return false; }
  void DeleteCachedResource(std::string_view) override {}
  void DeleteCachedResource(std::string_view, std::string_view) override {}
  void DownloadResource(std::string_view, Assets::DownloadProgressCallback,
                        Assets::FileDownloadCallback, Assets::FileDownloadCallback) override {}
  void DownloadResource(std::string_view, std::string_view, Assets::DownloadProgressCallback,
                        Assets::FileDownloadCallback, Assets::FileDownloadCallback) override {}
  bool IsTemporaryResourceUpToDate(std::string_view, std::uint32_t) override { return false; }
  std::string GetCachedResourcePath(std::string_view) override { return {}; }
  std::string GetCachedResourcePath(std::string_view, std::string_view) override { return {}; }
  std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view) override {
    return std::nullopt;
  }
  std::shared_ptr<Assets::ITextureRequest> LoadTexture(std::string_view,
                                                       Assets::TextureRequestCallback,
                                                       Assets::TextureRequestCallback) override {
    return nullptr;
  }
  std::shared_ptr<Assets::ITextureRequest> LoadTexture(std::string_view, std::string_view,
                                                       Assets::TextureRequestCallback,
                                                       Assets::TextureRequestCallback) override {
    return nullptr;
  }
  std::shared_ptr<Assets::ITextureRequest> LoadTemporaryTexture(
      std::string_view, std::uint32_t, Assets::TextureRequestCallback,
      Assets::TextureRequestCallback) override {
    return nullptr;
  }
  bool IsBundleUpToDate(std::string_view) override { return false; }
  bool IsBundleUpToDate(std::string_view, std::string_view) override { return false; }
  std::shared_ptr<Assets::IBundleRequest> LoadBundle(std::string_view,
                                                     Assets::BundleRequestCallback,
                                                     Assets::BundleRequestCallback) override {
    return nullptr;
  }
  std::shared_ptr<Assets::IBundleRequest> LoadBundle(std::string_view, std::string_view,
                                                     Assets::BundleRequestCallback,
                                                     Assets::BundleRequestCallback) override {
    return nullptr;
  }
  std::shared_ptr<Assets::IBundleRequest> LoadTemporaryBundle(
      std::string_view, std::uint32_t, Assets::BundleRequestCallback,
      Assets::BundleRequestCallback) override {
    return nullptr;
  }
  void DeleteCachedBundle(std::string_view) override {}
  void DeleteCachedBundle(std::string_view, std::string_view) override {}
  void DownloadBundle(std::string_view, Assets::DownloadProgressCallback,
                      Assets::FileDownloadCallback, Assets::FileDownloadCallback) override {}
  void DownloadBundle(std::string_view, std::string_view, Assets::DownloadProgressCallback,
                      Assets::FileDownloadCallback, Assets::FileDownloadCallback) override {}

 private:
  // Claims the first open download for an address. With x, y, x begun, asking for x yields index
  // 0, then index 2, and a third request throws logic_error, which exposes a test that answers a
  // download nobody began.
  Started Take(const std::string& url) {
    for (std::size_t i = 0; i < started.size(); ++i) {
      if (started[i].url == url && !finished_.contains(i)) {
        finished_.insert(i);
        return started[i];
      }
    }
    throw std::logic_error("no unfinished download for " + url);
  }

  std::vector<std::string> variants_;
  // Positions instead of addresses, since the same address can be requested more than once.
  std::set<std::size_t> finished_;
};

// An ad queue's host: a filter refusing the listed games (counting its questions) and a
// downloader over a fake asset service.
class FakeQueueHost final : public IAdQueueHost {
 public:
  std::shared_ptr<FakeAssetsService> assets = std::make_shared<FakeAssetsService>();
  // Reads the assets member each time it is called, so a replaced service takes effect on the next
  // call. It captures this, so a copied host would still use the original's assets.
  AssetsDownloadManager downloader{[this] { return assets; }};
  // Full bundle ids, compared exactly: refusing the advert made as "a" takes "com.example.a".
  std::set<std::string> installed;
  int filterCalls = 0;

  bool CanShowAd(const AdFilterArgs& args) override {
    // Counted before the answer, so refusals are included and a test can tell how often a queue
    // asks.
    ++filterCalls;
    return !installed.contains(args.bundleId);
  }
  AssetsDownloadManager& GetAssetsDownloadManager() override { return downloader; }
};

// An advert whose files live at "<name>.mp4" and "<name>.html" (either may be left out).
inline std::shared_ptr<AdData> MakeAd(const std::string& name, bool withContent = true,
                                      bool withHost = true) {
  auto ad = std::make_shared<AdData>();
  ad->internalIdentifier = "com.example." + name;
  ad->name = name;
  // An omitted file leaves its address empty, and MarkDownloaded takes an empty address to mean
  // that there is no such file.
  if (withContent) ad->remoteContentAssetUrl = "https://cdn.example/" + name + ".mp4";
  if (withHost) ad->remoteHostAssetUrl = "https://cdn.example/" + name + ".html";
  return ad;
}

// Fills in the local paths as if the downloads had ended, without touching the disk or an asset
// service. A path is set only where a remote address exists: an advert "a" made without a host
// page gets /local/a.mp4 and no page path.
inline void MarkDownloaded(AdData& ad) {
  if (!ad.remoteContentAssetUrl.empty()) ad.localContentAssetUrl = "/local/" + ad.name + ".mp4";
  if (!ad.remoteHostAssetUrl.empty()) ad.localHostAssetUrl = "/local/" + ad.name + ".html";
}

}  // namespace Halvora::CrossPromo::test
