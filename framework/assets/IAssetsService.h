#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/IAssetFileDownloadRequest.h"
#include "framework/assets/IAssetRequest.h"
#include "framework/assets/IBundleRequest.h"
#include "framework/assets/ITextureRequest.h"

namespace Halvora::Assets {

// The asset service: named resources (declared in the "CoreAssets" node, in variants) and
// temporary resources (by address and version), served from the packaged files, the download
// cache or a server, in that order. Main thread.
//
// Forms without a variant pick one with the default variants. Unknown resources or variants, a
// resource with variants but no default match, and an empty server address throw
// std::invalid_argument before anything changes.
//
// Callbacks may run inside the call that was given them (a cache hit, a refusal): callers must
// tolerate re-entry. Texture and bundle forms subscribe `ended` and `progressUpdated` first and
// then start, so a request served at once has finished when it is returned.
class IAssetsService {
 public:
  virtual ~IAssetsService() = default;

  virtual void AddDefaultVariant(std::string variantIdentifier) = 0;
  virtual const std::vector<std::string>& GetDefaultVariants() const = 0;

  virtual bool IsDownloadingResource(std::string_view resourceIdentifier) = 0;
  virtual bool IsDownloadingResource(std::string_view resourceIdentifier,
                                     std::string_view variantIdentifier) = 0;
  virtual std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(
      std::string_view resourceIdentifier) = 0;
  virtual std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(
      std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
  virtual void CancelDownload(std::string_view resourceIdentifier) = 0;
  virtual void CancelDownload(std::string_view resourceIdentifier,
                              std::string_view variantIdentifier) = 0;
  virtual bool IsResourceUpToDate(std::string_view resourceIdentifier) = 0;
  virtual bool IsResourceUpToDate(std::string_view resourceIdentifier,
                                  std::string_view variantIdentifier) = 0;
  virtual void DeleteCachedResource(std::string_view resourceIdentifier) = 0;
  virtual void DeleteCachedResource(std::string_view resourceIdentifier,
                                    std::string_view variantIdentifier) = 0;

  // Downloads into the cache without loading.
  virtual void DownloadResource(std::string_view resourceIdentifier,
                                DownloadProgressCallback progressChangedTo = {},
                                FileDownloadCallback succeeded = {},
                                FileDownloadCallback failed = {}) = 0;
  virtual void DownloadResource(std::string_view resourceIdentifier,
                                std::string_view variantIdentifier,
                                DownloadProgressCallback progressChangedTo = {},
                                FileDownloadCallback succeeded = {},
                                FileDownloadCallback failed = {}) = 0;

  virtual void DownloadTemporaryResource(std::string_view url, std::uint32_t resourceVersion,
                                         DownloadProgressCallback progressChangedTo,
                                         FileDownloadCallback succeeded,
                                         FileDownloadCallback failed) = 0;
  virtual bool IsTemporaryResourceUpToDate(std::string_view url, std::uint32_t resourceVersion) = 0;
  virtual void DeleteTemporaryResource(std::string_view url) = 0;

  // The absolute path of the variant's cached file (whether or not it exists).
  virtual std::string GetCachedResourcePath(std::string_view resourceIdentifier) = 0;
  virtual std::string GetCachedResourcePath(std::string_view resourceIdentifier,
                                            std::string_view variantIdentifier) = 0;
  // The absolute path of the temporary file when its record exists.
  virtual std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view url) = 0;

  virtual std::shared_ptr<ITextureRequest> LoadTexture(
      std::string_view resourceIdentifier, TextureRequestCallback ended = {},
      TextureRequestCallback progressUpdated = {}) = 0;
  virtual std::shared_ptr<ITextureRequest> LoadTexture(
      std::string_view resourceIdentifier, std::string_view variantIdentifier,
      TextureRequestCallback ended = {}, TextureRequestCallback progressUpdated = {}) = 0;
  virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(
      std::string_view url, std::uint32_t resourceVersion, TextureRequestCallback ended = {},
      TextureRequestCallback progressUpdated = {}) = 0;

  virtual bool IsBundleUpToDate(std::string_view resourceIdentifier) = 0;
  virtual bool IsBundleUpToDate(std::string_view resourceIdentifier,
                                std::string_view variantIdentifier) = 0;
  virtual std::shared_ptr<IBundleRequest> LoadBundle(
      std::string_view resourceIdentifier, BundleRequestCallback ended = {},
      BundleRequestCallback progressUpdated = {}) = 0;
  virtual std::shared_ptr<IBundleRequest> LoadBundle(
      std::string_view resourceIdentifier, std::string_view variantIdentifier,
      BundleRequestCallback ended = {}, BundleRequestCallback progressUpdated = {}) = 0;
  virtual std::shared_ptr<IBundleRequest> LoadTemporaryBundle(
      std::string_view url, std::uint32_t resourceVersion, BundleRequestCallback ended = {},
      BundleRequestCallback progressUpdated = {}) = 0;
  virtual void DeleteCachedBundle(std::string_view resourceIdentifier) = 0;
  virtual void DeleteCachedBundle(std::string_view resourceIdentifier,
                                  std::string_view variantIdentifier) = 0;
  virtual void DownloadBundle(std::string_view resourceIdentifier,
                              DownloadProgressCallback progressChangedTo = {},
                              FileDownloadCallback succeeded = {},
                              FileDownloadCallback failed = {}) = 0;
  virtual void DownloadBundle(std::string_view resourceIdentifier,
                              std::string_view variantIdentifier,
                              DownloadProgressCallback progressChangedTo = {},
                              FileDownloadCallback succeeded = {},
                              FileDownloadCallback failed = {}) = 0;
};

}  // namespace Halvora::Assets
