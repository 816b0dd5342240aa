#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/AssetsServerConfig.h"

namespace Halvora::Assets {

class AssetRequest;

// The download running for one variant, shared by the variant and the handlers of that download,
// so a handler that reports after shut-down dropped the configuration still has a valid slot.
struct VariantDownloadSlot {
  std::shared_ptr<AssetRequest> request;  // the request downloading the variant now, or null
};

// One variant of a named resource, as configured, plus the download running for it.
struct AssetsResourceVariant {
  std::string identifier;    // empty for a default variant
  std::string resourceName;  // the bundle's name, to reuse one already loaded
  std::uint32_t requiredVersion = 1;
  std::string serverRelativePath;
  AssetsServerConfig customServerConfig;
  std::string streamingAssetsPath;
  std::uint32_t versionInStreamingAssets = 1;

  std::shared_ptr<VariantDownloadSlot> download = std::make_shared<VariantDownloadSlot>();

  const std::shared_ptr<AssetRequest>& DownloadRequest() const { return download->request; }
  bool IsDownloading() const { return download->request != nullptr; }
};

// A named resource: a default variant, or a list of variants.
struct AssetsResource {
  std::string identifier;
  AssetsResourceVariant defaultVariant;
  std::vector<AssetsResourceVariant> variants;

  bool HasVariants() const { return !variants.empty(); }
  // `variants`, or the default variant alone when there are none.
  std::vector<AssetsResourceVariant*> GetVariants();
};

}  // namespace Halvora::Assets
