#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/assets/AssetsResource.h"
#include "framework/assets/BundleRequest.h"
#include "framework/assets/DownloadContext.h"
#include "framework/assets/IBundleLoader.h"
#include "framework/assets/TextureRequest.h"
#include "framework/core/FileUtility.h"
#include "platform/engine/Routine.h"

namespace Halvora::Assets {

// What the loader runs on.
struct AssetsLoaderEnvironment {
  DownloadContext downloads;
  std::shared_ptr<IBundleLoader> bundles;
  // Starts a routine that resumes once per frame; false when there is no host for it.
  std::function<bool(rv::Routine)> startRoutine;
  std::function<bool()> isShuttingDown;
};

// Starts downloads and turns files on disk into loaded textures and bundles, finishing the
// request that asked. Load failures finish the request with 200 and never raise. Held by
// shared pointer: downloads and routines in flight keep it. Main thread.
class AssetsResourcesLoader : public std::enable_shared_from_this<AssetsResourcesLoader> {
 public:
  explicit AssetsResourcesLoader(AssetsLoaderEnvironment environment);

  const DownloadContext& downloads() const { return environment_.downloads; }
  const std::shared_ptr<IBundleLoader>& bundles() const { return environment_.bundles; }

  static void DownloadFromRemote(const std::shared_ptr<IAssetFileDownloadRequest>& request,
                                 DownloadProgressCallback downloadProgressChangedTo = {},
                                 FileDownloadCallback downloadSucceeded = {},
                                 FileDownloadCallback downloadFailed = {});

  // Loads a texture request as a texture and a bundle request as a bundle. Another request type
  // goes back to Idle and is reported through the error policy.
  void LoadResourceFromFile(const std::shared_ptr<AssetRequest>& request,
                            std::string_view relativePath, TargetDirectory root);
  static void LoadTexture(const std::shared_ptr<TextureRequest>& request,
                          std::string_view relativePath, TargetDirectory root);
  // The texture of a PNG or JPEG file by absolute path, or null.
  static rv::TextureRef LoadTexture(const std::string& texturePath);
  void LoadBundleFromFile(const std::shared_ptr<BundleRequest>& request,
                          std::string_view relativePath, TargetDirectory root);

  // A temporary resource: download to `relativeSavePath` (at most `maxBytes`), then load the file.
  void DownloadResourceFromRemoteAndLoad(const std::shared_ptr<AssetRequest>& request,
                                         std::string relativeSavePath, std::string url,
                                         std::uint32_t version, std::int32_t timeout,
                                         std::uint64_t maxBytes);
  // A named resource: the request becomes the variant's download until it ends. Throws
  // std::invalid_argument (before any state changes) for an empty server address or a variant
  // whose identifiers cannot be file names.
  void DownloadResourceFromRemoteAndLoad(const std::shared_ptr<AssetRequest>& request,
                                         const AssetsServerConfig& serverConfig,
                                         const AssetsResource& resource,
                                         const AssetsResourceVariant& variant, std::int32_t timeout,
                                         std::uint64_t maxBytes);

 private:
  void StartDownloadThenLoad(const std::shared_ptr<AssetRequest>& request,
                             const std::shared_ptr<IAssetFileDownloadRequest>& file);
  void FinishBundle(const std::shared_ptr<BundleRequest>& request, AssetBundleRef bundle);

  AssetsLoaderEnvironment environment_;
};

}  // namespace Halvora::Assets
