/*
 * Forwards show and click requests to the advert core and turns the plug-in's later reports into
 * Shown, ShowFailed and Hidden events. Show itself raises none of them, since the outcome arrives
 * through OnExecuted.
 */
#include "framework/crosspromo/InterstitialAd.h"

#include "platform/android/WebViewAdverts.h"

namespace Halvora::CrossPromo {

void InterstitialAd::Show() {
  if (!core_.CheckUsable()) return;
  const std::string content = core_.DisplayContent();
  core_.LogShow("interstitial", content);
  rv::CurrentWebViewAdverts().ShowInterstitial(identifier(), core_.localHostAssetUrl(), content);
}

void InterstitialAd::Click() {
  core_.Click(shared_from_this(), [this] { clicked_.Raise(); });
}

void InterstitialAd::Hide() {
  hidden_.Raise();
  core_.MarkDestroyed();
}

void InterstitialAd::Destroy() {
  core_.MarkDestroyed();
  core_.Forget();
}

void InterstitialAd::OnExecuted(bool success) {
  if (!success) {
    showFailed_.Raise();
    return;
  }
  // An impression counts only after a successful show, and before the Shown handlers run.
  Impress();
  shown_.Raise();
}

void InterstitialAd::OnHidden() {
  hidden_.Raise();
  core_.MarkDestroyed();
}

}  // namespace Halvora::CrossPromo
