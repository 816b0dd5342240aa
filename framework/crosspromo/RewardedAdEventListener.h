#pragma once

#include "platform/android/WebViewAdverts.h"

namespace Halvora::CrossPromo {

// The listener handed to the rewarded web view with each show. The plug-in may call it on any
// thread: it writes the event on the engine console there and hands it to the shared rewarded
// controller on the main thread.
class RewardedAdEventListener final : public rv::IWebViewAdEventListener {
 public:
  void OnAdEventReceived(const std::string& adId, const std::string& eventId,
                         const std::string& data) override;
};

}  // namespace Halvora::CrossPromo
