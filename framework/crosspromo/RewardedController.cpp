/*
 * Routes plug-in events to the rewarded advert they name. GetAdForPlacement files each new advert
 * in activeAds_ under a fresh identifier; events enter through the static HandleRewardedEvent, go
 * to the controller held in shared_ and find the advert by that identifier. A hidden event or the
 * context's forget callback removes the entry, after which later events for it only log a warning.
 */
#include "framework/crosspromo/RewardedController.h"

#include <algorithm>
#include <cctype>

#include "framework/crosspromo/AdIdentifier.h"
#include "framework/logging/Log.h"
#include "platform/android/WebViewAdverts.h"

namespace Halvora::CrossPromo {

// The forget callback captures this, so it must not outlive the controller. Adverts hold the
// context weakly, and context_ is declared after activeAds_ and so destroyed first: an advert
// released with the map finds it expired.
RewardedController::RewardedController(CrossPromoService& service)
    : AdUnitControllerBase(service, AdUnit::Rewarded),
      context_(std::make_shared<WebViewAdContext>(
          WebViewAdContext{&service, [this](const std::string& id) { activeAds_.erase(id); }})) {}

RewardedController::~RewardedController() {
  // The comparison leaves shared_ alone when another controller has since taken over through
  // Initialize.
  if (shared_ == this) shared_ = nullptr;
}

void RewardedController::Initialize() { shared_ = this; }

void RewardedController::Deinitialize() {
  if (shared_ == this) shared_ = nullptr;
}

std::shared_ptr<IAd> RewardedController::GetAdForPlacement(const std::string& placement) {
  const std::shared_ptr<AdData> ad = NextReadyAd(placement);
  if (!ad) return nullptr;
  auto advert = std::make_shared<RewardedAd>(WebViewAdCore(
      AdUnit::Rewarded, NewAdIdentifier(), *ad, MakeDisplayedAdInfo(*ad, placement), context_));
  activeAds_[advert->identifier()] = advert;
  return advert;
}

bool RewardedController::ReadBool(const std::string& data) {
  const auto first = data.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  const auto last = data.find_last_not_of(" \t\r\n");
  // For " True\n", first is 1 and last is 4, so four characters are kept and lowered to "true".
  // Empty or blank data has already returned false.
  std::string word = data.substr(first, last - first + 1);
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return word == "true";
}

void RewardedController::HandleRewardedEvent(const std::string& adId, const std::string& eventId,
                                             const std::string& data) {
  if (shared_ == nullptr) {
    HLOG_ERROR("[CP] Ad event received, but the controller is not set!");
    return;
  }
  if (eventId == rv::WebViewRewardedEvents::kClick) {
    shared_->OnAdClicked(adId);
  } else if (eventId == rv::WebViewRewardedEvents::kHidden) {
    shared_->OnAdHidden(adId, ReadBool(data));
  } else if (eventId == rv::WebViewRewardedEvents::kShown) {
    shared_->OnAdExecuted(adId, ReadBool(data));
  } else {
    HLOG_ERROR("[CP] Unrecognized ad event " + eventId + " for rewarded with id " + adId +
               " and data: " + data);
  }
}

std::shared_ptr<RewardedAd> RewardedController::Find(const std::string& id) const {
  const auto found = activeAds_.find(id);
  return found == activeAds_.end() ? nullptr : found->second;
}

void RewardedController::OnAdExecuted(const std::string& id, bool success) {
  const auto ad = Find(id);
  if (!ad) {
    HLOG_WARNING("Received an 'executed' event for rewarded which is no longer available.");
    return;
  }
  ad->OnExecuted(success);
}

void RewardedController::OnAdClicked(const std::string& id) {
  const auto ad = Find(id);
  if (!ad) {
    HLOG_WARNING("Received a 'clicked' event for rewarded which is no longer available.");
    return;
  }
  ad->Click();
}

void RewardedController::OnAdHidden(const std::string& id, bool grant) {
  const auto ad = Find(id);
  if (!ad) {
    HLOG_WARNING("Received a 'hidden' event for rewarded which is no longer available.");
    return;
  }
  // The local shared_ptr keeps the advert alive even if its map entry goes during this call; the
  // erase below then finds nothing and does no harm.
  ad->HideWithResult(grant);
  activeAds_.erase(id);
}

}  // namespace Halvora::CrossPromo
