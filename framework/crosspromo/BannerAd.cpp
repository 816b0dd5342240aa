/*
 * Drives one banner on screen: Show, Hide and Destroy call the web-view plug-in, while its reports
 * come in through OnExecuted and OnOverriden and become events or state.
 */
#include "framework/crosspromo/BannerAd.h"

#include "framework/logging/Log.h"
#include "platform/android/WebViewAdverts.h"

namespace Halvora::CrossPromo {

void BannerAd::Show() {
  if (!core_.CheckUsable()) return;
  const std::string content = core_.DisplayContent();
  core_.LogShow("banner", content);
  rv::CurrentWebViewAdverts().ShowBanner(identifier(), core_.localHostAssetUrl(), content);
}

void BannerAd::Click() {
  core_.Click(shared_from_this(), [this] { clicked_.Raise(); });
}

void BannerAd::Hide() {
  HLOG_INFO("[CP] Hide banner");
  rv::CurrentWebViewAdverts().HideBanner();
  hidden_.Raise();
}

void BannerAd::Destroy() {
  if (core_.isDestroyed()) return;
  core_.MarkDestroyed();
  rv::CurrentWebViewAdverts().UnloadBanner();
}

void BannerAd::OnExecuted(bool success) {
  // On failure no impression is made and the banner is not marked destroyed.
  if (!success) {
    showFailed_.Raise();
    return;
  }
  Impress();
  shown_.Raise();
}

void BannerAd::OnOverriden() {
  HLOG_WARNING("You've shown another banner w/o properly destroying previous banner.");
  // Only marks the banner: UnloadBanner takes no identifier, so calling it here could remove the
  // new one.
  core_.MarkDestroyed();
}

}  // namespace Halvora::CrossPromo
