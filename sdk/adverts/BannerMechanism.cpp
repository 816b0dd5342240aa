/*
 * Decides which banner is up from a few shared flags. ShowBanner and HideBanner put banners up and
 * take them down, and both the rotation in Update and the full-screen handlers go through them.
 * bannerShouldBeShowed remembers the game's wish across hides the game did not ask for, while
 * bannerOnScreen and interstitialOnScreen make ShowBanner return early, so a caller has to clear
 * them first.
 */
#include "sdk/adverts/BannerMechanism.h"

#include <cmath>

#include "framework/crosspromo/ICrossPromoAds.h"
#include "framework/logging/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldLocal.h"
#include "sdk/Quokit.h"
#include "sdk/adverts/AdConfigNumbers.h"
#include "sdk/adverts/AdvertKeys.h"
#include "sdk/adverts/InterstitialMechanism.h"
#include "sdk/adverts/LogText.h"
#include "sdk/adverts/RewardedMechanism.h"

namespace sdk {
namespace {

struct InstanceSlot {
  rv::Ref<BannerMechanism> instance;
};

}  // namespace

BannerMechanism* BannerMechanism::Instance() {
  InstanceSlot* slot = rv::WorldLocal<InstanceSlot>::OfCurrentWorld();
  return slot != nullptr ? slot->instance.get() : nullptr;
}

void BannerMechanism::Awake() {
  rv::WorldLocal<InstanceSlot>::Of(world()).instance = rv::Ref<BannerMechanism>(this);
}

double BannerMechanism::Now() const { return world().time().realtimeSinceStartup(); }

void BannerMechanism::SetAdsProvider(IAdsProvider* provider) {
  catcher_.Reset();
  provider_ = provider ? provider->Handle() : AdsProviderHandle();
  if (provider)
    catcher_ = provider->BannerShowEvent().Subscribe([this] { OnProviderBannerShown(); });
}

void BannerMechanism::FollowFullscreenEnds(InterstitialMechanism& interstitials,
                                           RewardedMechanism& rewarded) {
  // Dropping the old tokens unsubscribes them, so a second call replaces the handlers instead of
  // doubling them.
  fullscreenEnds_.clear();
  fullscreenEnds_.push_back(
      interstitials.InterstitialCloseEvent().Subscribe([this] { AfterFullscreenAd(); }));
  fullscreenEnds_.push_back(
      interstitials.InterstitialFailEvent().Subscribe([this] { AfterFullscreenAd(); }));
  fullscreenEnds_.push_back(
      rewarded.VideoCanceledEvent().Subscribe([this] { AfterFullscreenAd(); }));
  fullscreenEnds_.push_back(
      rewarded.VideoFailEvent().Subscribe([this](const std::string&) { AfterFullscreenAd(); }));
  fullscreenEnds_.push_back(
      rewarded.VideoSuccessEvent().Subscribe([this] { AfterFullscreenAd(); }));
}

void BannerMechanism::ShowBanner() {
  if (bannerOnScreen || interstitialOnScreen) return;
  // Passing true also clears bannerShouldBeShowed, so the flag has to be set after this call.
  HideBanner(true);
  bannerShouldBeShowed = true;
  ReadRefreshTime();
  timerRunning = true;
  timer = Now();
  ReadInterval();
  // count is the number of banner turns so far, so a cycle opens with cross-promotion: with
  // interval 3, counts 0 and 3 are cross-promotion, and 1, 2, 4 and 5 are the provider's. Testing
  // interval > 0 first also keeps the modulo from dividing by zero.
  if (interval > 0 && count % interval == 0) {
    ShowCrossPromoBanner();
    return;
  }
  if (IAdsProvider* provider = provider_.get()) {
    provider->ShowBanner();
    bannerOnScreen = true;
    ++count;
  }
}

// Text that does not parse leaves refreshTimer at its last value, whereas empty text restores the
// default.
void BannerMechanism::ReadRefreshTime() {
  const std::string text = Quokit::GetRemoteParameter(AdvertKeys::kBannerRefreshTime);
  if (text.empty()) {
    refreshTimer = kDefaultRefreshSeconds;
  } else if (const std::optional<double> seconds = AdConfigNumbers::ParseDecimal(text)) {
    refreshTimer = static_cast<float>(*seconds);
  } else {
    HLOG_WARNING("ruve banner time refresh parse error: \"" + LogText::Escape(text) +
                 "\" is not a decimal number");
  }
  // A period that is not positive would rotate every frame; one that is not finite, never.
  if (!(refreshTimer > 0.0f) || !std::isfinite(refreshTimer)) refreshTimer = kDefaultRefreshSeconds;
}

void BannerMechanism::ReadInterval() {
  const std::string text = Quokit::GetRemoteParameter(AdvertKeys::kRuveBannerInterval);
  if (text.empty()) {
    interval = 0;
    return;
  }
  const std::optional<std::int32_t> parsed = AdConfigNumbers::ParseInt(text);
  if (!parsed)
    HLOG_WARNING("ruve banner interval parse error: \"" + LogText::Escape(text) +
                 "\" is not a whole number");
  interval = parsed.value_or(0);
}

void BannerMechanism::ShowCrossPromoBanner() {
  ruveOnScreen = true;
  if (!currentlyDisplayedCrossPromoBanner) {
    currentlyDisplayedCrossPromoBanner =
        Halvora::CrossPromo::CrossPromoAds::Current().GetAd(Halvora::CrossPromo::AdUnit::Banner);
  }
  if (currentlyDisplayedCrossPromoBanner) {
    // Subscribed before Show so that a Shown raised inside that call is still passed on.
    crossPromoShown_ =
        currentlyDisplayedCrossPromoBanner->Shown().Subscribe([this] { bannerShown_.Raise(); });
    currentlyDisplayedCrossPromoBanner->Show();
  }
  if (IAdsProvider* provider = provider_.get()) provider->HideBanner();
  bannerOnScreen = true;
  ++count;
}

void BannerMechanism::HideBanner(bool userAction) {
  // Has to run while ruveOnScreen and timer still describe the showing that ends; a second hide
  // adds nothing, because the flag is false by then.
  if (ruveOnScreen) ruveBannerTime += static_cast<float>(Now() - timer);
  if (userAction) bannerShouldBeShowed = false;
  bannerOnScreen = false;
  ruveOnScreen = false;
  timerRunning = false;
  if (currentlyDisplayedCrossPromoBanner) {
    crossPromoShown_.Reset();
    // Time adds up over several showings of one advert. With a 20-second period, 8 seconds cut
    // short by a full-screen advert leave it hidden for reuse; 13 more make 21, so it is destroyed
    // and the next cross-promotion turn asks for a new one.
    if (ruveBannerTime > refreshTimer) {
      currentlyDisplayedCrossPromoBanner->Destroy();
      currentlyDisplayedCrossPromoBanner = nullptr;
      ruveBannerTime = 0.0f;
    } else {
      currentlyDisplayedCrossPromoBanner->Hide();
    }
  }
  if (IAdsProvider* provider = provider_.get()) provider->HideBanner();
}

void BannerMechanism::FullscreenAdShowed() {
  interstitialOnScreen = true;
  if (bannerOnScreen) HideBanner(false);
}

void BannerMechanism::AfterFullscreenAd() {
  interstitialOnScreen = false;
  if (bannerShouldBeShowed && !bannerOnScreen) ShowBanner();
}

void BannerMechanism::Update() {
  if (!timerRunning || interval == 0 || Now() - timer <= refreshTimer) return;
  // The hide comes first because ShowBanner does nothing while bannerOnScreen is set; false keeps
  // the game's wish for a banner.
  HideBanner(false);
  ShowBanner();
}

// A provider banner requested earlier can appear after the cross-promotion banner took its place;
// it is hidden again so that the two are not up together.
void BannerMechanism::OnProviderBannerShown() {
  if (!ruveOnScreen) return;
  if (IAdsProvider* provider = provider_.get()) provider->HideBanner();
}

}  // namespace sdk
