#include "framework/crosspromo/InterstitialController.h"

#include "framework/crosspromo/AdIdentifier.h"
#include "framework/crosspromo/InterstitialCommunication.h"
#include "framework/crosspromo/NamedReceiver.h"
#include "framework/logging/Log.h"
#include "platform/android/WebViewAdverts.h"

namespace Halvora::CrossPromo {

InterstitialController::InterstitialController(CrossPromoService& service)
    : AdUnitControllerBase(service, AdUnit::Interstitial),
      context_(std::make_shared<WebViewAdContext>(
          WebViewAdContext{&service, [this](const std::string& id) { activeAds_.erase(id); }})) {}

InterstitialController::~InterstitialController() {
  DetachNamedReceiver<InterstitialCommunication>(receiver_);
}

void InterstitialController::Initialize() {
  receiver_ =
      AttachNamedReceiver<InterstitialCommunication>(rv::kWebViewInterstitialReceiverObject, this);
}

void InterstitialController::Deinitialize() {
  DetachNamedReceiver<InterstitialCommunication>(receiver_);
}

std::shared_ptr<IAd> InterstitialController::GetAdForPlacement(const std::string& placement) {
  const std::shared_ptr<AdData> ad = NextReadyAd(placement);
  if (!ad) return nullptr;
  auto advert = std::make_shared<InterstitialAd>(WebViewAdCore(
      AdUnit::Interstitial, NewAdIdentifier(), *ad, MakeDisplayedAdInfo(*ad, placement), context_));
  activeAds_[advert->identifier()] = advert;
  return advert;
}

std::shared_ptr<InterstitialAd> InterstitialController::Find(const std::string& id) const {
  const auto found = activeAds_.find(id);
  return found == activeAds_.end() ? nullptr : found->second;
}

void InterstitialController::OnAdExecuted(const std::string& id, bool success) {
  const auto ad = Find(id);
  if (!ad) {
    HLOG_WARNING("Received an 'executed' event for interstitial which is no longer available.");
    return;
  }
  ad->OnExecuted(success);
}

void InterstitialController::OnAdClicked(const std::string& id) {
  const auto ad = Find(id);
  if (!ad) {
    HLOG_WARNING("Received a 'clicked' event for interstitial which is no longer available.");
    return;
  }
  ad->Click();
}

void InterstitialController::OnAdHidden(const std::string& id) {
  const auto ad = Find(id);
  if (!ad) {
    HLOG_WARNING("Received a 'hidden' event for interstitial which is no longer available.");
    return;
  }
  // Find's shared pointer keeps the advert alive while its handlers run, even if one of them
  // removes the map entry; the erase below then simply finds nothing.
  ad->OnHidden();
  activeAds_.erase(id);
}

}  // namespace Halvora::CrossPromo
