#include "framework/assets/AssetsService.h"

#include <stdexcept>
#include <unordered_set>

#include "framework/assets/AssetFileDownloadRequest.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/AssetsUtility.h"
#include "framework/assets/Cache.h"
#include "framework/assets/TemplateBundleLoader.h"
#include "framework/core/Configuration.h"
#include "framework/core/Core.h"
#include "framework/core/PerFrameHostService.h"
#include "framework/logging/Log.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/World.h"
#include "platform/net/CurlHttpClient.h"

namespace Halvora::Assets {
namespace {

constexpr TargetDirectory kCacheRoot = Cache::kCacheTargetDirectory;
constexpr const char* kAlreadyDownloadingError =
    "Another request is already downloading the resource variant. Check if any request is "
    "downloading the variant "
    "before starting the download. ";

// Begins with a space so that it can follow the quoted resource name in a log line; a default
// variant adds nothing.
std::string VariantText(const AssetsResourceVariant& variant) {
  return variant.identifier.empty() ? std::string() : " variant \"" + variant.identifier + "\"";
}

template <class Request, class Callback>
void Subscribe(Request& request, Callback ended, Callback progressUpdated) {
  if (ended) request.KeepSubscription(request.Finished().Subscribe(std::move(ended)));
  if (progressUpdated)
    request.KeepSubscription(request.ProgressUpdated().Subscribe(std::move(progressUpdated)));
}

// Callbacks are optional, and calling an empty std::function would throw.
void Report(const DownloadProgressCallback& progress, float value) {
  if (progress) progress(value);
}

void Report(const FileDownloadCallback& callback,
            const std::shared_ptr<AssetFileDownloadRequest>& request) {
  if (callback) callback(request);
}

}  // namespace

AssetsService::AssetsService(AssetsServiceEnvironment environment)
    : CoreService(kFullName), environment_(std::move(environment)) {}

AssetsService::~AssetsService() = default;

// ---- lifecycle -------------------------------------------------------------------------------

void AssetsService::ApplyDefaults() {
  if (!environment_.post) {
    if (rv::World* world = rv::World::Current()) {
      environment_.post = world->dispatcher().poster();
    } else {
      environment_.post = [](std::function<void()> work) {
        (void)rv::MainThreadDispatcher::PostToCurrentWorld(std::move(work));
      };
    }
  }
  if (!environment_.http)
    environment_.http = std::make_shared<rv::CurlHttpClient>(PosterWhileAlive());
  if (!environment_.bundles) {
    environment_.bundles = std::make_shared<TemplateBundleLoader>(
        FileUtility::Roots().streamingAssets, rv::TypeRegistry::Global());
  }
  if (!environment_.clock) environment_.clock = [] { return std::chrono::system_clock::now(); };
  if (!environment_.startRoutine) {
    environment_.startRoutine = [](rv::Routine routine) {
      const auto host = Core::GetService<PerFrameHostService>();
      return host && host->StartRoutine(std::move(routine)) != 0;
    };
  }
  if (!environment_.isShuttingDown)
    environment_.isShuttingDown = [] { return Core::IsShuttingDown(); };
}

rv::MainThreadPoster AssetsService::PosterWhileAlive() const {
  return [alive = std::weak_ptr<const bool>(alive_),
          post = environment_.post](std::function<void()> work) {
    post([alive, work = std::move(work)] {
      if (!alive.expired()) work();
    });
  };
}

void AssetsService::OnInitialize() {
  ApplyDefaults();
  if (environment_.configNode) {
    configNode_ = environment_.configNode;
  } else {
    const auto configuration = Configuration::Current();
    if (!configuration)
      throw ConfigError("There is no application configuration to read 'CoreAssets' from.");
    configNode_ = configuration->GetNode<AssetsConfigNode>();
  }
  defaultVariants_.clear();
  loader_ = std::make_shared<AssetsResourcesLoader>(AssetsLoaderEnvironment{
      DownloadContext{environment_.http, PosterWhileAlive(), runningDownloads_},
      environment_.bundles, environment_.startRoutine, environment_.isShuttingDown});
  CleanCache();
}

void AssetsService::OnDeinitialize() {
  defaultVariants_.clear();
  for (AssetsResource& resource : configNode_->resources) {
    for (AssetsResourceVariant* variant : resource.GetVariants()) {
      if (variant->IsDownloading()) CancelSelected({&resource, variant});
    }
  }
  // The rest (temporary resources, creatives) too: at exit no partial file may stay behind.
  runningDownloads_->CancelAll();
  // Downloads that still report afterwards hold their own variant slots and loader.
  configNode_.reset();
}

AssetsConfigNode& AssetsService::Node() {
  // Gives a clear error instead of a null dereference when a call comes before initialization or
  // after shut-down.
  if (!configNode_) throw std::logic_error("The assets service is not initialized.");
  return *configNode_;
}

// ---- lookups ---------------------------------------------------------------------------------

AssetsResource& AssetsService::FindResource(std::string_view name) {
  for (AssetsResource& resource : Node().resources) {
    if (resource.identifier == name) return resource;
  }
  throw std::invalid_argument("Could not find resource named \"" + std::string(name) +
                              "\" in Assets config.");
}

AssetsResourceVariant& AssetsService::GetVariant(AssetsResource& resource) {
  if (!resource.HasVariants()) return resource.defaultVariant;
  for (AssetsResourceVariant& variant : resource.variants) {
    for (const std::string& preferred : defaultVariants_) {
      if (variant.identifier == preferred) return variant;
    }
  }
  throw std::invalid_argument(
      "Resource with identifier \"" + resource.identifier +
      "\" contains at least one variant. None from default variants were found. Use "
      "GetVariant with variantName instead.");
}

AssetsResourceVariant& AssetsService::GetVariant(AssetsResource& resource,
                                                 std::string_view variantIdentifier) {
  for (AssetsResourceVariant* variant : resource.GetVariants()) {
    if (variant->identifier == variantIdentifier) return *variant;
  }
  throw std::invalid_argument("Variant with identifier \"" + std::string(variantIdentifier) +
                              "\" does not exist in \"" + resource.identifier + "\" resource.");
}

// The selection borrows pointers into the node's resources, so it must not be kept past the node
// or a change to those lists.
AssetsService::Selection AssetsService::Select(std::string_view resourceIdentifier) {
  AssetsResource& resource = FindResource(resourceIdentifier);
  return {&resource, &GetVariant(resource)};
}

AssetsService::Selection AssetsService::Select(std::string_view resourceIdentifier,
                                               std::string_view variantIdentifier) {
  AssetsResource& resource = FindResource(resourceIdentifier);
  return {&resource, &GetVariant(resource, variantIdentifier)};
}

const AssetsServerConfig& AssetsService::ServerFor(const AssetsResourceVariant& variant) const {
  return variant.customServerConfig.url.empty() ? configNode_->serverConfig
                                                : variant.customServerConfig;
}

bool AssetsService::IsPackagedCopyUsable(const AssetsResourceVariant& variant) const {
  return !variant.streamingAssetsPath.empty() &&
         variant.versionInStreamingAssets >= variant.requiredVersion &&
         FileUtility::Exists(TargetDirectory::StreamingAssets, variant.streamingAssetsPath);
}

bool AssetsService::IsVariantUpToDate(const AssetsResource& resource,
                                      const AssetsResourceVariant& variant) const {
  return IsPackagedCopyUsable(variant) ||
         Cache::IsCachedVersionUpToDate(AssetsUtility::GetVariantCachePath(resource, variant),
                                        variant.requiredVersion);
}

bool AssetsService::MoveLegacyCopy(const AssetsResource& resource,
                                   const AssetsResourceVariant& variant) {
  const std::optional<std::string> legacyPath = AssetsUtility::GetLegacyCachePath(variant);
  const std::string cachePath = AssetsUtility::GetVariantCachePath(resource, variant);
  if (!legacyPath || *legacyPath == cachePath) return false;
  if (!Cache::ContainsFile(*legacyPath) ||
      Cache::IsCachedVersionUpToDate(cachePath, variant.requiredVersion)) {
    return false;
  }
  if (!Cache::IsCachedVersionUpToDate(*legacyPath, variant.requiredVersion)) return false;
  HLOG_INFO_FORMAT("Moving resource \"{0}\"{1} to the new path...", resource.identifier,
                   VariantText(variant));
  Cache::DeleteFile(cachePath, false);  // an outdated copy at the new path gives way
  return Cache::MoveFile(*legacyPath, cachePath);
}

// ---- named resources -------------------------------------------------------------------------

void AssetsService::AddDefaultVariant(std::string variantIdentifier) {
  // Adding a name twice changes nothing, as `GetVariant` asks just for a match.
  defaultVariants_.push_back(std::move(variantIdentifier));
}

// An unknown resource, or a list with no preferred variant, throws rather than counting as not
// downloading.
bool AssetsService::IsDownloadingResource(std::string_view resourceIdentifier) {
  return Select(resourceIdentifier).variant->IsDownloading();
}

bool AssetsService::IsDownloadingResource(std::string_view resourceIdentifier,
                                          std::string_view variantIdentifier) {
  return Select(resourceIdentifier, variantIdentifier).variant->IsDownloading();
}

std::shared_ptr<IAssetRequest> AssetsService::GetCurrentDownloadRequest(
    std::string_view resourceIdentifier) {
  return Select(resourceIdentifier).variant->DownloadRequest();
}

std::shared_ptr<IAssetRequest> AssetsService::GetCurrentDownloadRequest(
    std::string_view resourceIdentifier, std::string_view variantIdentifier) {
  return Select(resourceIdentifier, variantIdentifier).variant->DownloadRequest();
}

void AssetsService::CancelDownload(std::string_view resourceIdentifier) {
  CancelSelected(Select(resourceIdentifier));
}

void AssetsService::CancelDownload(std::string_view resourceIdentifier,
                                   std::string_view variantIdentifier) {
  CancelSelected(Select(resourceIdentifier, variantIdentifier));
}

void AssetsService::CancelSelected(const Selection& selection) {
  const std::shared_ptr<AssetRequest> request = selection.variant->DownloadRequest();
  if (!request) {
    if (selection.variant->identifier.empty()) {
      HLOG_WARNING_FORMAT("There is no asset download request being active for the resource: {0}.",
                          selection.resource->identifier);
    } else {
      HLOG_WARNING_FORMAT(
          "There is no asset download request being active for the resource: {0} with variant {1}.",
          selection.resource->identifier, selection.variant->identifier);
    }
    return;
  }
  if (request->State() == AssetRequestState::Downloading) request->CancelDownload();
}

bool AssetsService::IsResourceUpToDate(std::string_view resourceIdentifier) {
  const Selection selection = Select(resourceIdentifier);
  return IsVariantUpToDate(*selection.resource, *selection.variant);
}

bool AssetsService::IsResourceUpToDate(std::string_view resourceIdentifier,
                                       std::string_view variantIdentifier) {
  const Selection selection = Select(resourceIdentifier, variantIdentifier);
  return IsVariantUpToDate(*selection.resource, *selection.variant);
}

void AssetsService::DeleteCachedResource(std::string_view resourceIdentifier) {
  DeleteSelected(Select(resourceIdentifier));
}

void AssetsService::DeleteCachedResource(std::string_view resourceIdentifier,
                                         std::string_view variantIdentifier) {
  DeleteSelected(Select(resourceIdentifier, variantIdentifier));
}

void AssetsService::DeleteSelected(const Selection& selection) {
  Cache::DeleteFile(AssetsUtility::GetVariantCachePath(*selection.resource, *selection.variant),
                    true);
}

std::string AssetsService::GetCachedResourcePath(std::string_view resourceIdentifier) {
  const Selection selection = Select(resourceIdentifier);
  // A default variant passes on its empty identifier, which the other overload resolves to the
  // same default variant.
  return GetCachedResourcePath(resourceIdentifier, selection.variant->identifier);
}

std::string AssetsService::GetCachedResourcePath(std::string_view resourceIdentifier,
                                                 std::string_view variantIdentifier) {
  const Selection selection = Select(resourceIdentifier, variantIdentifier);
  const std::string cachePath =
      AssetsUtility::GetVariantCachePath(*selection.resource, *selection.variant);
  const auto absolute =
      FileUtility::Absolute(kCacheRoot, Cache::ResolveDataPath(cachePath).value_or(cachePath));
  return absolute.ok() ? absolute.value.string() : std::string();
}

void AssetsService::DownloadResource(std::string_view resourceIdentifier,
                                     DownloadProgressCallback progressChangedTo,
                                     FileDownloadCallback succeeded, FileDownloadCallback failed) {
  DownloadSelected(Select(resourceIdentifier), std::move(progressChangedTo), std::move(succeeded),
                   std::move(failed));
}

void AssetsService::DownloadResource(std::string_view resourceIdentifier,
                                     std::string_view variantIdentifier,
                                     DownloadProgressCallback progressChangedTo,
                                     FileDownloadCallback succeeded, FileDownloadCallback failed) {
  DownloadSelected(Select(resourceIdentifier, variantIdentifier), std::move(progressChangedTo),
                   std::move(succeeded), std::move(failed));
}

std::shared_ptr<AssetFileDownloadRequest> AssetsService::FinalizedRequest(std::string url,
                                                                          std::string savePath,
                                                                          std::uint32_t version,
                                                                          bool success) {
  auto request =
      AssetFileDownloadRequest::Create(loader_->downloads(), std::move(url), std::move(savePath),
                                       version, Node().timeout, Node().maxDownloadBytes);
  request->Finalize(success);
  return request;
}

void AssetsService::DownloadSelected(const Selection& selection,
                                     DownloadProgressCallback progressChangedTo,
                                     FileDownloadCallback succeeded, FileDownloadCallback failed) {
  const AssetsResource& resource = *selection.resource;
  AssetsResourceVariant& variant = *selection.variant;
  std::string url = AssetsUtility::CombineUri(ServerFor(variant).url, variant.serverRelativePath);
  const std::string cachePath = AssetsUtility::GetVariantCachePath(resource, variant);
  std::optional<std::string> cached = Cache::FindUpToDateFile(cachePath, variant.requiredVersion);
  bool upToDate = cached || IsPackagedCopyUsable(variant);
  if (!upToDate && MoveLegacyCopy(resource, variant)) {
    cached = Cache::FindUpToDateFile(cachePath, variant.requiredVersion);
    upToDate = cached.has_value();
  }
  if (upToDate) {
    auto done = FinalizedRequest(url, cached.value_or(cachePath), variant.requiredVersion, true);
    Report(progressChangedTo, 1.0f);
    Report(succeeded, done);
    return;
  }
  if (variant.IsDownloading()) {
    auto refused = FinalizedRequest(url, cachePath, variant.requiredVersion, false);
    refused->SetStatusCode(AssetsRequestStatusCode::AlreadyDownloading);
    refused->SetError(kAlreadyDownloadingError);
    Report(progressChangedTo, 1.0f);
    Report(failed, refused);
    return;
  }
  auto request = std::make_shared<AssetRequest>();
  request->SetState(AssetRequestState::Downloading);
  auto file = AssetFileDownloadRequest::Create(loader_->downloads(), std::move(url), cachePath,
                                               variant.requiredVersion, Node().timeout,
                                               Node().maxDownloadBytes);
  request->BindDownloadSlot(variant.download);
  request->SetFileDownloadRequest(file);
  HLOG_INFO_FORMAT("Downloading resource \"{0}\"{1} from remote server...", resource.identifier,
                   VariantText(variant));
  auto progress = [request, progressChangedTo](float value) {
    if (!request->IsDone()) request->SetProgress(value);
    Report(progressChangedTo, value);
  };
  auto onSuccess = [request, succeeded](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
    request->ReleaseDownloadSlot();
    if (!request->IsDone()) {
      request->SetStatusCode(AssetsRequestStatusCode::Success);
      request->Finish(true);
    }
    if (succeeded) succeeded(done);
  };
  auto onFailure = [request, failed](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
    request->ReleaseDownloadSlot();
    if (!request->IsDone()) {
      request->SetError(done->Error());
      request->SetStatusCode(done->StatusCode());
      request->SetState(AssetRequestState::Idle);
      request->Finish(false);
    }
    if (failed) failed(done);
  };
  AssetsResourcesLoader::DownloadFromRemote(file, std::move(progress), std::move(onSuccess),
                                            std::move(onFailure));
}

void AssetsService::LoadResource(const std::shared_ptr<AssetRequest>& request,
                                 const Selection& selection) {
  const AssetsResource& resource = *selection.resource;
  AssetsResourceVariant& variant = *selection.variant;
  const std::string variantText = VariantText(variant);
  if (IsPackagedCopyUsable(variant)) {
    if (variant.requiredVersion < variant.versionInStreamingAssets) {
      HLOG_WARNING_FORMAT(
          "Resource \"{0}\"{1} version in streaming assets is higher than required. It can cause "
          "unexpected error in "
          "future updates.",
          resource.identifier, variantText);
    }
    HLOG_INFO_FORMAT("Loading resource \"{0}\"{1} from streaming assets...", resource.identifier,
                     variantText);
    loader_->LoadResourceFromFile(request, variant.streamingAssetsPath,
                                  TargetDirectory::StreamingAssets);
    return;
  }
  const std::string cachePath = AssetsUtility::GetVariantCachePath(resource, variant);
  std::optional<std::string> cached = Cache::FindUpToDateFile(cachePath, variant.requiredVersion);
  if (!cached && MoveLegacyCopy(resource, variant))
    cached = Cache::FindUpToDateFile(cachePath, variant.requiredVersion);
  if (!cached) {
    if (variant.IsDownloading()) {
      request->SetStatusCode(AssetsRequestStatusCode::AlreadyDownloading);
      request->SetState(AssetRequestState::Idle);
      request->SetError(kAlreadyDownloadingError);
      request->Finish(false);
      return;
    }
    HLOG_INFO_FORMAT("Downloading resource \"{0}\"{1} from remote server...", resource.identifier,
                     variantText);
    loader_->DownloadResourceFromRemoteAndLoad(request, ServerFor(variant), resource, variant,
                                               Node().timeout, Node().maxDownloadBytes);
    return;
  }
  HLOG_INFO_FORMAT("Loading resource \"{0}\"{1} from local cache...", resource.identifier,
                   variantText);
  loader_->LoadResourceFromFile(request, *cached, kCacheRoot);
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(
    std::string_view resourceIdentifier, TextureRequestCallback ended,
    TextureRequestCallback progressUpdated) {
  const Selection selection = Select(resourceIdentifier);
  return LoadTexture(resourceIdentifier, selection.variant->identifier, std::move(ended),
                     std::move(progressUpdated));
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(
    std::string_view resourceIdentifier, std::string_view variantIdentifier,
    TextureRequestCallback ended, TextureRequestCallback progressUpdated) {
  const Selection selection = Select(resourceIdentifier, variantIdentifier);
  auto request = std::make_shared<TextureRequest>();
  Subscribe(*request, std::move(ended), std::move(progressUpdated));
  LoadResource(request, selection);
  return request;
}

bool AssetsService::IsBundleUpToDate(std::string_view resourceIdentifier) {
  return IsResourceUpToDate(resourceIdentifier);
}

bool AssetsService::IsBundleUpToDate(std::string_view resourceIdentifier,
                                     std::string_view variantIdentifier) {
  return IsResourceUpToDate(resourceIdentifier, variantIdentifier);
}

std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view resourceIdentifier,
                                                          BundleRequestCallback ended,
                                                          BundleRequestCallback progressUpdated) {
  const Selection selection = Select(resourceIdentifier);
  return LoadBundle(resourceIdentifier, selection.variant->identifier, std::move(ended),
                    std::move(progressUpdated));
}

std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view resourceIdentifier,
                                                          std::string_view variantIdentifier,
                                                          BundleRequestCallback ended,
                                                          BundleRequestCallback progressUpdated) {
  const Selection selection = Select(resourceIdentifier, variantIdentifier);
  auto request = std::make_shared<BundleRequest>();
  Subscribe(*request, std::move(ended), std::move(progressUpdated));
  // Goes through the lookup of loaded bundles first, which is where this differs from a texture
  // load.
  LoadBundleResource(request, selection);
  return request;
}

void AssetsService::LoadBundleResource(const std::shared_ptr<BundleRequest>& request,
                                       const Selection& selection) {
  const std::string& name = selection.variant->resourceName;
  if (!name.empty() && loader_->bundles()) {
    if (AssetBundleRef loaded = loader_->bundles()->FindLoaded(name)) {
      HLOG_INFO_FORMAT("Loading asset bundle \"{0}\" from memory...", name);
      request->SetBundle(std::move(loaded));
      request->SetStatusCode(AssetsRequestStatusCode::Success);
      request->Finish(true);
      return;
    }
  }
  LoadResource(request, selection);
}

void AssetsService::DeleteCachedBundle(std::string_view resourceIdentifier) {
  DeleteCachedResource(resourceIdentifier);
}

void AssetsService::DeleteCachedBundle(std::string_view resourceIdentifier,
                                       std::string_view variantIdentifier) {
  DeleteCachedResource(resourceIdentifier, variantIdentifier);
}

void AssetsService::DownloadBundle(std::string_view resourceIdentifier,
                                   DownloadProgressCallback progressChangedTo,
                                   FileDownloadCallback succeeded, FileDownloadCallback failed) {
  DownloadResource(resourceIdentifier, std::move(progressChangedTo), std::move(succeeded),
                   std::move(failed));
}

void AssetsService::DownloadBundle(std::string_view resourceIdentifier,
                                   std::string_view variantIdentifier,
                                   DownloadProgressCallback progressChangedTo,
                                   FileDownloadCallback succeeded, FileDownloadCallback failed) {
  DownloadResource(resourceIdentifier, variantIdentifier, std::move(progressChangedTo),
                   std::move(succeeded), std::move(failed));
}

// ---- temporary resources ---------------------------------------------------------------------

void AssetsService::DownloadTemporaryResource(std::string_view url, std::uint32_t resourceVersion,
                                              DownloadProgressCallback progressChangedTo,
                                              FileDownloadCallback succeeded,
                                              FileDownloadCallback failed) {
  if (url.empty()) {
    HLOG_ERROR_FORMAT("Invalid url `{0}`.", url);
    // A request, not none: callers read its address and status.
    auto refused = FinalizedRequest(std::string(), std::string(), resourceVersion, false);
    refused->SetStatusCode(AssetsRequestStatusCode::BadWebRequest);
    refused->SetError("Invalid url ``.");
    Report(progressChangedTo, 1.0f);
    Report(failed, refused);
    return;
  }
  bool upToDate = false;
  const std::optional<std::string> cached =
      Cache::GetCachedFilePathForUrl(url, resourceVersion, upToDate);
  if (cached && upToDate) {
    (void)FileUtility::TouchAccessTime(kCacheRoot, *cached);
    Report(progressChangedTo, 1.0f);
    // The requested address travels with the hit: callers match their requests on it.
    Report(succeeded, FinalizedRequest(std::string(url), *cached, resourceVersion, true));
    return;
  }
  HLOG_INFO_FORMAT("Downloading resource \"{0}\" from remote server...", url);
  auto file = AssetFileDownloadRequest::Create(
      loader_->downloads(), std::string(url), AssetsUtility::GetTemporaryCachePathStem(url),
      resourceVersion, Node().timeout, Node().maxDownloadBytes);
  AssetsResourcesLoader::DownloadFromRemote(file, std::move(progressChangedTo),
                                            std::move(succeeded), std::move(failed));
}

bool AssetsService::IsTemporaryResourceUpToDate(std::string_view url,
                                                std::uint32_t resourceVersion) {
  bool upToDate = false;
  (void)Cache::GetCachedFilePathForUrl(url, resourceVersion, upToDate);
  return upToDate;
}

// Uses the same path stem as the download, so it reaches the entry that the download of this
// address saved.
void AssetsService::DeleteTemporaryResource(std::string_view url) {
  Cache::DeleteFile(AssetsUtility::GetTemporaryCachePathStem(url), true);
}

std::optional<std::string> AssetsService::GetCachedTemporaryResourcePath(std::string_view url) {
  std::optional<AssetMetadata> metadata;
  const std::string path = AssetsUtility::GetTemporaryCachePathForUrl(url, metadata);
  // Metadata is the proof of a cached entry. No version is compared, so an outdated file's path is
  // returned too.
  if (!metadata) return std::nullopt;
  const auto absolute = FileUtility::Absolute(kCacheRoot, path);
  if (!absolute.ok()) return std::nullopt;
  return absolute.value.string();
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(
    std::string_view url, std::uint32_t resourceVersion, TextureRequestCallback ended,
    TextureRequestCallback progressUpdated) {
  auto request = std::make_shared<TextureRequest>();
  Subscribe(*request, std::move(ended), std::move(progressUpdated));
  LoadTemporary(request, url, resourceVersion);
  return request;
}

std::shared_ptr<IBundleRequest> AssetsService::LoadTemporaryBundle(
    std::string_view url, std::uint32_t resourceVersion, BundleRequestCallback ended,
    BundleRequestCallback progressUpdated) {
  auto request = std::make_shared<BundleRequest>();
  Subscribe(*request, std::move(ended), std::move(progressUpdated));
  LoadTemporary(request, url, resourceVersion);
  return request;
}

void AssetsService::LoadTemporary(const std::shared_ptr<AssetRequest>& request,
                                  std::string_view url, std::uint32_t version) {
  bool upToDate = false;
  const std::optional<std::string> cached = Cache::GetCachedFilePathForUrl(url, version, upToDate);
  if (cached && upToDate) {
    HLOG_INFO_FORMAT("Will load resource '{0}' from local cache under path '{1}'.", url, *cached);
    (void)FileUtility::TouchAccessTime(kCacheRoot, *cached);
    loader_->LoadResourceFromFile(request, *cached, kCacheRoot);
    return;
  }
  HLOG_INFO_FORMAT("Will download resource '{0}' from remote server.", url);
  loader_->DownloadResourceFromRemoteAndLoad(request, AssetsUtility::GetTemporaryCachePathStem(url),
                                             std::string(url), version, Node().timeout,
                                             Node().maxDownloadBytes);
}

// ---- start-up cleaning -----------------------------------------------------------------------

void AssetsService::CleanCache() {
  // The two passes follow different rules: named resources go when the configuration no longer
  // defines them, whatever their age, and temporary files go by their last access.
  CleanUndefinedResources();
  CleanTemporaryFiles();
}

void AssetsService::CleanUndefinedResources() {
  std::unordered_set<std::string> defined;
  for (AssetsResource& resource : Node().resources) {
    for (const AssetsResourceVariant* variant : resource.GetVariants()) {
      try {
        defined.insert(AssetsUtility::GetVariantCachePath(resource, *variant));
      } catch (const std::invalid_argument&) {
        continue;  // an identifier that cannot be a file name has no cached file
      }
      // A copy at the old path is moved to the new one when first used, so it is no orphan.
      if (auto legacy = AssetsUtility::GetLegacyCachePath(*variant))
        defined.insert(std::move(*legacy));
    }
  }
  Cache::DeletePartialDownloads(Cache::kResourcesRelativePath);
  for (const CachedFile& file : Cache::GetFilesInDirectory(Cache::kResourcesRelativePath)) {
    if (defined.contains(file.savePath)) continue;
    Cache::DeleteFile(file.savePath, true);
    HLOG_INFO_FORMAT("Removed undefined assets resource from the cache: {0}", file.dataPath);
  }
}

void AssetsService::CleanTemporaryFiles() {
  const auto now = environment_.clock();
  const auto retention = Node().TemporaryResourcesRetentionSpan();
  Cache::DeletePartialDownloads(Cache::kTemporaryFilesRelativePath);
  for (const CachedFile& file :
       Cache::GetFilesInDirectory(Cache::kTemporaryFilesRelativePath, true)) {
    if (file.lastAccessTime && now - *file.lastAccessTime <= retention) continue;
    Cache::DeleteFile(file.savePath, false);  // a record without its file goes too
    HLOG_INFO_FORMAT("Removed unused assets temporary file from the cache: {0}", file.dataPath);
  }
}

}  // namespace Halvora::Assets
