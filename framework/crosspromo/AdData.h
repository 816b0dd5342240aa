#pragma once

#include <string>

namespace Halvora::CrossPromo {

// One catalogue advert of a placement. The controller creates it when the catalogue arrives; the
// creative downloader fills in the local paths. Shared (std::shared_ptr) between the placement's
// queue and the download requests, which may outlive a replaced catalogue. Main thread.
struct AdData {
  std::string internalIdentifier;  // the promoted game's package name
  std::string name;
  std::string remoteHostAssetUrl;
  std::string remoteContentAssetUrl;
  std::string impressionUrl;
  std::string clickUrl;
  std::string localContentAssetUrl;  // empty until downloaded
  std::string localHostAssetUrl;     // empty until downloaded
  std::string creationId;
  std::string mediaType;
  // The SHA-256 of the host page as lower-case hexadecimal digits, when the catalogue gives one;
  // a downloaded host page that does not match it is refused.
  std::string hostAssetSha256;

  bool HostAssetReady() const { return remoteHostAssetUrl.empty() || !localHostAssetUrl.empty(); }
  bool ContentAssetReady() const {
    return remoteContentAssetUrl.empty() || !localContentAssetUrl.empty();
  }
};

}  // namespace Halvora::CrossPromo
