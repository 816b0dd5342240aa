/*
 * Turns ready adverts into BannerAd objects and routes the plug-in's later reports to them.
 * GetAdForPlacement stores each new banner in banners_ under a fresh identifier and returns it; a
 * report carries that identifier back and goes through Find. The map shares ownership with the
 * caller, so a banner the caller drops can still receive reports until OnBannerUnloaded erases it.
 */
#include "framework/crosspromo/BannerController.h"

#include "framework/crosspromo/AdIdentifier.h"
#include "framework/crosspromo/BannerCommunication.h"
#include "framework/crosspromo/NamedReceiver.h"
#include "platform/android/WebViewAdverts.h"

namespace Halvora::CrossPromo {

BannerController::BannerController(CrossPromoService& service)
    : AdUnitControllerBase(service, AdUnit::Banner),
      // Banners leave the map only on the plug-in's unloaded report.
      context_(std::make_shared<WebViewAdContext>(WebViewAdContext{&service, {}})) {}

BannerController::~BannerController() { DetachNamedReceiver<BannerCommunication>(receiver_); }

void BannerController::Initialize() {
  // The size is static, shared by all controllers, and is set only while it is still 0 x 0.
  if (supportedBannerSize_ == BannerSize{}) supportedBannerSize_ = {320, 50};
  receiver_ = AttachNamedReceiver<BannerCommunication>(rv::kWebViewBannerReceiverObject, this);
}

void BannerController::Deinitialize() { DetachNamedReceiver<BannerCommunication>(receiver_); }

std::shared_ptr<IAd> BannerController::GetAdForPlacement(const std::string& placement) {
  const std::shared_ptr<AdData> ad = NextReadyAd(placement);
  if (!ad) return nullptr;
  auto banner = std::make_shared<BannerAd>(WebViewAdCore(
      AdUnit::Banner, NewAdIdentifier(), *ad, MakeDisplayedAdInfo(*ad, placement), context_));
  banners_[banner->identifier()] = banner;
  return banner;
}

// Returns a shared pointer, so the banner stays alive through the call even if its entry is erased
// meanwhile.
std::shared_ptr<BannerAd> BannerController::Find(const std::string& id) const {
  const auto found = banners_.find(id);
  return found == banners_.end() ? nullptr : found->second;
}

void BannerController::OnBannerExecuted(const std::string& id, bool success) {
  if (const auto banner = Find(id)) banner->OnExecuted(success);
}

void BannerController::OnBannerClicked(const std::string& id) {
  if (const auto banner = Find(id)) banner->Click();
}

void BannerController::OnBannerOverriden(const std::string& id) {
  if (const auto banner = Find(id)) banner->OnOverriden();
}

void BannerController::OnBannerUnloaded(const std::string& id) { banners_.erase(id); }

}  // namespace Halvora::CrossPromo
