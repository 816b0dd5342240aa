/*
 * Takes a rewarded advert from show to hide: Show hands the content and a new listener to the
 * plug-in, and the outcome comes back later through OnExecuted and HideWithResult.
 */
#include "framework/crosspromo/RewardedAd.h"

#include "framework/crosspromo/RewardedAdEventListener.h"
#include "platform/android/WebViewAdverts.h"

namespace Halvora::CrossPromo {

void RewardedAd::Show() {
  if (!core_.CheckUsable()) return;
  const std::string content = core_.DisplayContent();
  core_.LogShow("rewarded", content);
  rv::CurrentWebViewAdverts().ShowRewarded(identifier(), core_.localHostAssetUrl(), content,
                                           std::make_shared<RewardedAdEventListener>());
}

void RewardedAd::Click() {
  core_.Click(shared_from_this(), [this] { clicked_.Raise(); });
}

void RewardedAd::Destroy() {
  core_.MarkDestroyed();
  core_.Forget();
}

void RewardedAd::OnExecuted(bool success) {
  if (!success) {
    showFailed_.Raise();
    return;
  }
  Impress();
  shown_.Raise();
}

void RewardedAd::HideWithResult(bool grant) {
  core_.MarkDestroyed();
  // Stored before either event, because Hidden carries no result and its handlers can only read it
  // from the advert.
  grantReward_ = grant;
  hiddenWithResult_.Raise(grant);
  hidden_.Raise();
}

}  // namespace Halvora::CrossPromo
