#include "framework/assets/AssetsResourcesLoader.h"

#include <stdexcept>

#include "framework/assets/AssetFileDownloadRequest.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/AssetsUtility.h"
#include "framework/assets/Cache.h"
#include "framework/assets/ImageDecoder.h"
#include "framework/core/ErrorPolicy.h"
#include "framework/logging/Log.h"

namespace Halvora::Assets {
namespace {

constexpr const char* kTextureLoadError =
    "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.";
constexpr const char* kBundleLoadError =
    "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.";

void FailLoad(AssetRequest& request, std::string error) {
  request.SetError(std::move(error));
  request.SetStatusCode(AssetsRequestStatusCode::ResourceLoadFailed);
  request.Finish(false);
}

// Polls the bundle load once per frame. The parameters are copies: the frame outlives the call.
rv::Routine PollBundleLoad(
    std::shared_ptr<BundleRequest> request, std::shared_ptr<BundleLoadOperation> load,
    std::function<bool()> isShuttingDown,
    std::function<void(std::shared_ptr<BundleRequest>, AssetBundleRef)> finish) {
  while (!load->IsDone()) {
    if (isShuttingDown && isShuttingDown()) {
      load->Abandon();
      request->SetBundle(nullptr);
      request->SetProgress(0.0f);
      request->SetStatusCode(AssetsRequestStatusCode::ClientClosedRequest);
      request->SetError(std::string(
          AssetsRequestStatusCode::GetMessage(AssetsRequestStatusCode::ClientClosedRequest)));
      request->Finish(false);
      co_return;
    }
    request->SetProgress(load->Progress());
    co_await rv::NextFrame();
  }
  finish(request, load->Result());
}

}  // namespace

AssetsResourcesLoader::AssetsResourcesLoader(AssetsLoaderEnvironment environment)
    : environment_(std::move(environment)) {}

void AssetsResourcesLoader::DownloadFromRemote(
    const std::shared_ptr<IAssetFileDownloadRequest>& request,
    DownloadProgressCallback downloadProgressChangedTo, FileDownloadCallback downloadSucceeded,
    FileDownloadCallback downloadFailed) {
  request->StartDownload(std::move(downloadProgressChangedTo), std::move(downloadSucceeded),
                         std::move(downloadFailed));
}

void AssetsResourcesLoader::LoadResourceFromFile(const std::shared_ptr<AssetRequest>& request,
                                                 std::string_view relativePath,
                                                 TargetDirectory root) {
  request->SetState(AssetRequestState::Loading);
  if (auto texture = std::dynamic_pointer_cast<TextureRequest>(request)) {
    LoadTexture(texture, relativePath, root);
  } else if (auto bundle = std::dynamic_pointer_cast<BundleRequest>(request)) {
    LoadBundleFromFile(bundle, relativePath, root);
  } else {
    request->SetState(AssetRequestState::Idle);
    ErrorPolicy::Report(std::invalid_argument(
        "Unsupported AssetRequest type: " + std::string(typeid(*request).name()) + "."));
  }
}

void AssetsResourcesLoader::LoadTexture(const std::shared_ptr<TextureRequest>& request,
                                        std::string_view relativePath, TargetDirectory root) {
  request->SetState(AssetRequestState::Loading);
  const auto bytes = FileUtility::ReadBytes(root, relativePath);
  rv::TextureRef texture = bytes.ok() ? ImageDecoder::Decode(bytes.value) : nullptr;
  if (!texture) {
    FailLoad(*request, kTextureLoadError);
    return;
  }
  texture->name = std::string(relativePath);
  request->SetLoadedTexture(std::move(texture));
  request->SetStatusCode(AssetsRequestStatusCode::Success);
  request->Finish(true);
}

rv::TextureRef AssetsResourcesLoader::LoadTexture(const std::string& texturePath) {
  // No request is involved: a failure shows as null, with no status or error text to tell the
  // cause.
  const auto bytes = FileUtility::ReadBytes(TargetDirectory::Global, texturePath);
  return bytes.ok() ? ImageDecoder::Decode(bytes.value) : nullptr;
}

void AssetsResourcesLoader::LoadBundleFromFile(const std::shared_ptr<BundleRequest>& request,
                                               std::string_view relativePath,
                                               TargetDirectory root) {
  request->SetState(AssetRequestState::Loading);
  const auto absolute = FileUtility::Absolute(root, relativePath);
  if (!absolute.ok() || !environment_.bundles || !FileUtility::Exists(root, relativePath)) {
    FailLoad(*request, kBundleLoadError);
    return;
  }
  const std::shared_ptr<BundleLoadOperation> load =
      environment_.bundles->LoadFromFileAsync(absolute.value);
  if (!load) {
    FailLoad(*request, kBundleLoadError);
    return;
  }
  if (load->IsDone()) {
    FinishBundle(request, load->Result());
    return;
  }
  auto finish = [self = shared_from_this()](std::shared_ptr<BundleRequest> done,
                                            AssetBundleRef bundle) {
    self->FinishBundle(done, std::move(bundle));
  };
  if (!environment_.startRoutine || !environment_.startRoutine(PollBundleLoad(
                                        request, load, environment_.isShuttingDown, finish))) {
    load->Abandon();
    FailLoad(*request, "There is no per-frame host to load the asset bundle on.");
  }
}

void AssetsResourcesLoader::FinishBundle(const std::shared_ptr<BundleRequest>& request,
                                         AssetBundleRef bundle) {
  if (!bundle) {
    FailLoad(*request, kBundleLoadError);
    return;
  }
  request->SetBundle(std::move(bundle));
  request->SetStatusCode(AssetsRequestStatusCode::Success);
  request->Finish(true);
}

void AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(
    const std::shared_ptr<AssetRequest>& request, std::string relativeSavePath, std::string url,
    std::uint32_t version, std::int32_t timeout, std::uint64_t maxBytes) {
  auto file =
      AssetFileDownloadRequest::Create(environment_.downloads, std::move(url),
                                       std::move(relativeSavePath), version, timeout, maxBytes);
  request->SetState(AssetRequestState::Downloading);
  request->SetFileDownloadRequest(file);
  StartDownloadThenLoad(request, file);
}

void AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(
    const std::shared_ptr<AssetRequest>& request, const AssetsServerConfig& serverConfig,
    const AssetsResource& resource, const AssetsResourceVariant& variant, std::int32_t timeout,
    std::uint64_t maxBytes) {
  std::string url = AssetsUtility::CombineUri(serverConfig.url, variant.serverRelativePath);
  std::string savePath = AssetsUtility::GetVariantCachePath(resource, variant);
  auto file =
      AssetFileDownloadRequest::Create(environment_.downloads, std::move(url), std::move(savePath),
                                       variant.requiredVersion, timeout, maxBytes);
  request->BindDownloadSlot(variant.download);
  request->SetState(AssetRequestState::Downloading);
  request->SetFileDownloadRequest(file);
  StartDownloadThenLoad(request, file);
}

void AssetsResourcesLoader::StartDownloadThenLoad(
    const std::shared_ptr<AssetRequest>& request,
    const std::shared_ptr<IAssetFileDownloadRequest>& file) {
  auto progress = [weak = std::weak_ptr<AssetRequest>(request)](float value) {
    if (const auto alive = weak.lock(); alive && !alive->IsDone()) alive->SetProgress(value);
  };
  auto succeeded = [self = shared_from_this(),
                    request](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
    request->ReleaseDownloadSlot();
    if (request->IsDone()) return;  // cancelled meanwhile
    const auto* asset = dynamic_cast<const AssetFileDownloadRequest*>(done.get());
    try {
      self->LoadResourceFromFile(request, asset ? asset->RelativeSavePath() : std::string(),
                                 Cache::kCacheTargetDirectory);
    } catch (const std::exception& error) {
      FailLoad(*request, error.what());
    }
  };
  auto failed = [request](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
    request->ReleaseDownloadSlot();
    if (request->IsDone()) return;  // cancelled: it finished then, once
    request->SetError(done->Error());
    request->SetStatusCode(done->StatusCode());
    request->SetState(AssetRequestState::Idle);
    request->Finish(false);
  };
  DownloadFromRemote(file, std::move(progress), std::move(succeeded), std::move(failed));
}

}  // namespace Halvora::Assets
