/*
 * Declares the service that looks up, downloads, caches and loads assets. A named asset is
 * addressed by a resource identifier and, in the longer overload of each pair, a variant
 * identifier; private helpers then work on a Selection holding the two matching objects. A
 * temporary asset is addressed by its URL, with a version number supplied by the caller where one
 * is needed. Loads hand back a shared request object, while downloads report through callbacks.
 * These calls share a configuration node, a list of default variants, a loader and the set of
 * running downloads.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/AssetFileDownloadRequest.h"
#include "framework/assets/AssetsConfigNode.h"
#include "framework/assets/AssetsResourcesLoader.h"
#include "framework/assets/IAssetsService.h"
#include "framework/core/CoreService.h"
#include "framework/core/PerFrameHost.h"
#include "platform/net/MainThreadPoster.h"

namespace Halvora::Assets {

// What the service runs on. Empty members get the program's defaults when the service starts:
// answers posted to the main-thread queue of the world current at start-up, a libcurl client
// delivering through them, bundles compiled from the packaged files with the global type registry,
// the system clock, routines on the per-frame host, Core's shut-down flag, and the "CoreAssets"
// node of the installed configuration.
struct AssetsServiceEnvironment {
  // Hands answers to the main thread; they never run inside the call that posts them.
  rv::MainThreadPoster post;
  std::shared_ptr<rv::IHttpClient> http;
  std::shared_ptr<IBundleLoader> bundles;
  // system_clock is wall time and can jump backwards when the host's time is set, so an age
  // computed from two readings can come out negative.
  std::function<std::chrono::system_clock::time_point()> clock;
  std::function<bool(rv::Routine)> startRoutine;
  // A function rather than a plain flag, so the state is read at the moment of each call and not
  // frozen when the environment is built.
  std::function<bool()> isShuttingDown;
  std::shared_ptr<AssetsConfigNode> configNode;
};

// Default arguments are chosen by the static type of the caller's pointer. A call through
// IAssetsService uses the defaults declared there, so the ones below must be kept equal to them.
class AssetsService final : public CoreService, public IAssetsService {
 public:
  static constexpr const char* kFullName = "Halvora.Assets.AssetsService";

  // Explicit, so an environment does not silently convert into a service. With no argument every
  // member is empty and start-up supplies the defaults.
  explicit AssetsService(AssetsServiceEnvironment environment = {});
  ~AssetsService() override;

  // Returns a reference to the member itself; copy the shared_ptr to keep the node beyond the life
  // of the service.
  const std::shared_ptr<AssetsConfigNode>& configNode() const { return configNode_; }

  // The resource of that name; throws std::invalid_argument when the configuration lacks it.
  AssetsResource& FindResource(std::string_view name);
  // Returns a reference, so there is no null result to test for. This overload gets no variant
  // identifier and has to settle on a variant by itself.
  AssetsResourceVariant& GetVariant(AssetsResource& resource);
  AssetsResourceVariant& GetVariant(AssetsResource& resource, std::string_view variantIdentifier);

  void AddDefaultVariant(std::string variantIdentifier) override;
  // This is the live list, not a snapshot. Adding a variant can invalidate iterators into it, so
  // copy it before a loop that may add one.
  const std::vector<std::string>& GetDefaultVariants() const override { return defaultVariants_; }

  // Not const, like Node() and Select(), so even this query needs a mutable service.
  bool IsDownloadingResource(std::string_view resourceIdentifier) override;
  bool IsDownloadingResource(std::string_view resourceIdentifier,
                             std::string_view variantIdentifier) override;
  // The shared pointer keeps the request object alive for the caller, even after the service has
  // let go of it.
  std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(
      std::string_view resourceIdentifier) override;
  std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(
      std::string_view resourceIdentifier, std::string_view variantIdentifier) override;
  void CancelDownload(std::string_view resourceIdentifier) override;
  void CancelDownload(std::string_view resourceIdentifier,
                      std::string_view variantIdentifier) override;
  bool IsResourceUpToDate(std::string_view resourceIdentifier) override;
  bool IsResourceUpToDate(std::string_view resourceIdentifier,
                          std::string_view variantIdentifier) override;
  void DeleteCachedResource(std::string_view resourceIdentifier) override;
  void DeleteCachedResource(std::string_view resourceIdentifier,
                            std::string_view variantIdentifier) override;
  // The callbacks are optional and arrive default-constructed when left out. Progress comes first
  // here, and succeeded and failed share one type, so swapping those two still compiles.
  void DownloadResource(std::string_view resourceIdentifier,
                        DownloadProgressCallback progressChangedTo = {},
                        FileDownloadCallback succeeded = {},
                        FileDownloadCallback failed = {}) override;
  void DownloadResource(std::string_view resourceIdentifier, std::string_view variantIdentifier,
                        DownloadProgressCallback progressChangedTo = {},
                        FileDownloadCallback succeeded = {},
                        FileDownloadCallback failed = {}) override;

  // Unlike the named downloads, this has no default callbacks, so the caller must pass all three.
  // The version is also the caller's to give.
  void DownloadTemporaryResource(std::string_view url, std::uint32_t resourceVersion,
                                 DownloadProgressCallback progressChangedTo,
                                 FileDownloadCallback succeeded,
                                 FileDownloadCallback failed) override;
  bool IsTemporaryResourceUpToDate(std::string_view url, std::uint32_t resourceVersion) override;
  void DeleteTemporaryResource(std::string_view url) override;

  std::string GetCachedResourcePath(std::string_view resourceIdentifier) override;
  std::string GetCachedResourcePath(std::string_view resourceIdentifier,
                                    std::string_view variantIdentifier) override;
  // AssetsUtility takes a temporary file's extension from its cache record, so the full path is
  // not known from the URL alone. That is why the result is optional, unlike the named paths
  // above.
  std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view url) override;

  // The end callback comes before the progress callback, the reverse of DownloadResource. Both
  // have the same type, so passing them in the wrong order compiles without complaint.
  std::shared_ptr<ITextureRequest> LoadTexture(
      std::string_view resourceIdentifier, TextureRequestCallback ended = {},
      TextureRequestCallback progressUpdated = {}) override;
  std::shared_ptr<ITextureRequest> LoadTexture(
      std::string_view resourceIdentifier, std::string_view variantIdentifier,
      TextureRequestCallback ended = {}, TextureRequestCallback progressUpdated = {}) override;
  std::shared_ptr<ITextureRequest> LoadTemporaryTexture(
      std::string_view url, std::uint32_t resourceVersion, TextureRequestCallback ended = {},
      TextureRequestCallback progressUpdated = {}) override;

  bool IsBundleUpToDate(std::string_view resourceIdentifier) override;
  bool IsBundleUpToDate(std::string_view resourceIdentifier,
                        std::string_view variantIdentifier) override;
  std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resourceIdentifier,
                                             BundleRequestCallback ended = {},
                                             BundleRequestCallback progressUpdated = {}) override;
  std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resourceIdentifier,
                                             std::string_view variantIdentifier,
                                             BundleRequestCallback ended = {},
                                             BundleRequestCallback progressUpdated = {}) override;
  std::shared_ptr<IBundleRequest> LoadTemporaryBundle(
      std::string_view url, std::uint32_t resourceVersion, BundleRequestCallback ended = {},
      BundleRequestCallback progressUpdated = {}) override;
  void DeleteCachedBundle(std::string_view resourceIdentifier) override;
  void DeleteCachedBundle(std::string_view resourceIdentifier,
                          std::string_view variantIdentifier) override;
  void DownloadBundle(std::string_view resourceIdentifier,
                      DownloadProgressCallback progressChangedTo = {},
                      FileDownloadCallback succeeded = {},
                      FileDownloadCallback failed = {}) override;
  void DownloadBundle(std::string_view resourceIdentifier, std::string_view variantIdentifier,
                      DownloadProgressCallback progressChangedTo = {},
                      FileDownloadCallback succeeded = {},
                      FileDownloadCallback failed = {}) override;

  // Start-up's cache cleaning: undefined named files, then temporary files past their retention.
  void CleanCache();

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;

 private:
  // Both pointers are non-owning. A Selection suits passing down a call; storing one for later is
  // only valid while the resource and variant it points to still exist.
  struct Selection {
    AssetsResource* resource;
    AssetsResourceVariant* variant;
  };

  AssetsConfigNode& Node();
  Selection Select(std::string_view resourceIdentifier);
  Selection Select(std::string_view resourceIdentifier, std::string_view variantIdentifier);
  const AssetsServerConfig& ServerFor(const AssetsResourceVariant& variant) const;
  bool IsPackagedCopyUsable(const AssetsResourceVariant& variant) const;
  bool IsVariantUpToDate(const AssetsResource& resource,
                         const AssetsResourceVariant& variant) const;
  // Moves an up-to-date copy at the variant's legacy path to its cache path; true when moved.
  bool MoveLegacyCopy(const AssetsResource& resource, const AssetsResourceVariant& variant);
  // The request exists before this call and nothing is returned, so the outcome has to reach the
  // caller through the request.
  void LoadResource(const std::shared_ptr<AssetRequest>& request, const Selection& selection);
  void LoadBundleResource(const std::shared_ptr<BundleRequest>& request,
                          const Selection& selection);
  void LoadTemporary(const std::shared_ptr<AssetRequest>& request, std::string_view url,
                     std::uint32_t version);
  // Takes the callbacks by value because answers are posted and run after the call has returned,
  // when the caller's own objects may be gone.
  void DownloadSelected(const Selection& selection, DownloadProgressCallback progressChangedTo,
                        FileDownloadCallback succeeded, FileDownloadCallback failed);
  void CancelSelected(const Selection& selection);
  void DeleteSelected(const Selection& selection);
  // The outcome is passed in as success, so this serves cases where the result is already known
  // when the request is made.
  std::shared_ptr<AssetFileDownloadRequest> FinalizedRequest(std::string url, std::string savePath,
                                                             std::uint32_t version, bool success);
  void CleanUndefinedResources();
  void CleanTemporaryFiles();
  void ApplyDefaults();
  // The poster can outlive the service, so it has to judge that by the alive_ token and not by
  // reading a member through this.
  rv::MainThreadPoster PosterWhileAlive() const;

  // Declared first and therefore destroyed last: the client, bundle loader and functions held here
  // outlast loader_ and runningDownloads_ during destruction. Keep that order when adding members.
  AssetsServiceEnvironment environment_;
  std::shared_ptr<AssetsConfigNode> configNode_;
  std::vector<std::string> defaultVariants_;
  // Has no initialiser here, unlike alive_ and runningDownloads_ below, so it stays null until it
  // is assigned.
  std::shared_ptr<AssetsResourcesLoader> loader_;
  // Answers that arrive once the service is gone are dropped.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  // Every file download started through this service, cancelled when it shuts down.
  std::shared_ptr<RunningDownloads> runningDownloads_ = std::make_shared<RunningDownloads>();
};

}  // namespace Halvora::Assets
