#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/assets/AssetsResource.h"
#include "framework/assets/AssetsServerConfig.h"
#include "framework/assets/FileDownloadRequest.h"
#include "framework/core/ConfigNode.h"

namespace Halvora::Assets {

// The asset service's settings, the configuration node "CoreAssets".
class AssetsConfigNode : public ConfigNode {
 public:
  static constexpr const char* kConfigNodeKey = "CoreAssets";
  static constexpr const char* kDefaultFileName = "Assets Config Node";

  std::int32_t timeout = 60000;  // milliseconds, for each download
  // The largest file one download may bring; a larger answer fails and leaves no file.
  std::uint64_t maxDownloadBytes = FileDownloadRequest::kDefaultMaxBytes;
  std::int32_t temporaryResourcesRetention = 7;  // days without access before a temporary file goes
  AssetsServerConfig serverConfig;
  std::vector<AssetsResource> resources;

  std::string_view ConfigNodeKey() const override { return kConfigNodeKey; }

  // The retention as a span, computed on first use.
  std::chrono::seconds TemporaryResourcesRetentionSpan();

 protected:
  void ReadFields(const JsonFieldReader& fields) override;
  void Validate() override;

 private:
  static constexpr std::chrono::seconds kNotComputed = std::chrono::seconds::min();
  std::chrono::seconds retentionSpan_ = kNotComputed;
};

// The same node under its other name.
using AssetsConfig = AssetsConfigNode;

}  // namespace Halvora::Assets
