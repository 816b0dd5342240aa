#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/crosspromo/AdData.h"

namespace Halvora::CrossPromo {

// One creative file wanted by one or more adverts (distinct from the asset service's request).
// Guarded by the download manager's request lock.
struct AssetRequest {
  enum class State { Waiting, Downloading, Done, Failed, Stopped };

  // An advert that wants the file, and which of its paths receives it.
  struct Element {
    std::shared_ptr<AdData> ad;
    bool isContent = false;
  };

  std::string remoteUrl;
  std::string localUrl;  // absolute path of the downloaded file; empty until it succeeded
  bool isContent = false;
  std::string expectedSha256;  // host pages only; empty: no digest to check
  State state = State::Waiting;
  std::vector<Element> elements;

  bool isBeingDownloaded() const { return state == State::Downloading || state == State::Failed; }
  const std::string& ToString() const { return remoteUrl; }
};

}  // namespace Halvora::CrossPromo
