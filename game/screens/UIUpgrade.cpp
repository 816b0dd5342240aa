/*
 * Drives one upgrade's widget, from showing its state to buying a level with money or a rewarded
 * video. `Init` binds the upgrade and must come first, since refreshing and buying do nothing
 * while unbound. From then on each change of the money wallet leads to `Refresh`, which settles
 * the advert offer before the texts and colours. Whether a video is on offer is stored only as the
 * active state of `rvObject`, which the click handler reads to choose the way of paying. Both ways
 * meet in `CompletePurchase`.
 */
#include "game/screens/UIUpgrade.h"

#include <string>

#include "game/core/HapticUtil.h"
#include "game/economy/Currencies.h"
#include "game/economy/Currency.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/screens/UIRecolorableUpgrade.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "sdk/adverts/AdManager.h"

namespace game {
namespace {

constexpr double kPriceDecimals = 2;
constexpr std::string_view kBuyTrigger = "Buy";
constexpr std::string_view kMaxText = "MAX";

// A `maxLevel` of 0 or less means no limit. With a limit of 10, level 9 can still rise and level
// 10 cannot.
bool AtMaxLevel(const Upgrade& upgrade) {
  return upgrade.maxLevel > 0 && upgrade.level >= upgrade.maxLevel;
}

// Below rvMinLevel or at the limit, no advert is offered.
bool WithinOfferLevels(const Upgrade& upgrade) {
  return upgrade.level >= upgrade.rvMinLevel && !AtMaxLevel(upgrade);
}

void SetActive(const rv::Ref<rv::GameObject>& object, bool active) {
  if (rv::GameObject* live = object.get()) live->SetActive(active);
}

void SetText(const rv::Ref<rv::UiText>& label, std::string text) {
  if (rv::UiText* live = label.get()) live->text = std::move(text);
}

}  // namespace

void UIUpgrade::Awake() { animator_ = gameObject().GetComponent<rv::Animator>(); }

void UIUpgrade::OnEnable() { Refresh(); }

void UIUpgrade::Init(Upgrade& bound) {
  upgrade = bound;
  // The offer starts switched off, so one left active in the scene or by an earlier binding does
  // not count as a current offer.
  SetActive(rvObject, false);
  for (UIRecolorableUpgrade* part :
       gameObject().GetComponentsInChildren<UIRecolorableUpgrade>(true)) {
    // The base colours have to be in place before `Refresh` below, which switches the parts
    // between their normal and grey versions.
    part->SetBaseColor(bound.color);
  }
  if (rv::UiButton* button = buyButton.get()) {
    // The handler holds a handle that is tested on each press, not a bare pointer, so it does
    // nothing once the widget is gone.
    button->ReplaceListeners([self = rv::Ref<UIUpgrade>(this)] {
      if (self) self->OnClickBuy();
    });
  }
  Refresh();
  // One subscription per widget: a second Init replaces it, and it ends with the widget.
  walletChanged_ = Currencies::money().onChanged.Subscribe([this] { Refresh(); });
}

void UIUpgrade::Refresh() {
  const Upgrade* bound = upgrade.get();
  if (bound == nullptr) return;
  // Must come first: the choice of colours at the end asks `IsRVOffered`, which reads the object
  // this call switches.
  UpdateOffer(*bound);
  const double cost = bound->GetPrice();
  SetText(upgradeName, bound->displayName + " " + bound->GetAffectString());
  // Levels are stored from 0 and shown from 1. The widening to `long long` comes before the
  // addition, so the largest stored level does not overflow.
  SetText(level, "Level " + std::to_string(static_cast<long long>(bound->level) + 1));
  SetText(price, Currency::Format(cost, kPriceDecimals, false));
  RizuvIzerManager* roster = RizuvIzerManager::instance.get();
  const Hero* hero = roster != nullptr ? roster->FindHero(bound->id) : nullptr;
  if (rv::UiImage* image = icon.get(); image != nullptr && hero != nullptr) {
    image->sprite = hero->icon;
  }
  // Replaces the price text written above once the limit is reached.
  if (AtMaxLevel(*bound)) SetText(price, std::string(kMaxText));
  // An offered video keeps the widget in its normal colours even when the wallet cannot pay.
  if (!IsRVOffered() && !Currencies::money().CanAfford(cost)) {
    ColorUnavailable();
  } else {
    ColorAvailable();
  }
}

// Applies the upgrade's advert rule. Under `RV_WHEN_UNAFFORDABLE` the offer goes as soon as the
// wallet can pay; under `NO_RV` neither object is touched, so they keep the state `Init` or the
// last purchase gave them.
void UIUpgrade::UpdateOffer(const Upgrade& bound) {
  switch (bound.rvBehaviour) {
    case Upgrade::RVBehaviour::RV_WHEN_UNAFFORDABLE:
      if (!WithinOfferLevels(bound) || Currencies::money().CanAfford(bound.GetPrice())) {
        CancelOfferRV();
      } else {
        OfferRV();
      }
      break;
    case Upgrade::RVBehaviour::RV_EVERY_X_LEVELS:
      if (WithinOfferLevels(bound) && OffersEveryXLevels(bound)) {
        OfferRV();
      } else {
        CancelOfferRV();
      }
      break;
    case Upgrade::RVBehaviour::NO_RV:
      break;
  }
}

bool UIUpgrade::OffersEveryXLevels(const Upgrade& bound) const {
  const long long next = static_cast<long long>(bound.level) + 1;
  // A frequency of 0 never divides (the remainder is the level itself), -1 always does.
  if (bound.rvFrequency == 0) return next == 0;
  if (bound.rvFrequency == -1) return true;
  // The number tested is the level as shown to the player: a frequency of 3 matches stored levels
  // 2, 5 and 8, shown as 3, 6 and 9.
  return next % bound.rvFrequency == 0;
}

void UIUpgrade::OnClickBuy() {
  Upgrade* bound = upgrade.get();
  if (bound == nullptr) return;
  if (IsRVOffered()) {
    // The video may end after the widget is gone: the result holds a weak handle only.
    sdk::AdManager::ShowRewarded(
        sdk::AdVariant::RV_MENU_UPGRADE_,
        [self = rv::Ref<UIUpgrade>(this)](bool watched) {
          if (UIUpgrade* widget = self.get()) widget->OnVideoResult(watched);
        },
        HeroTypeName(bound->id));
    return;
  }
  // The price before the level rises; the same amount is shown, tested and charged.
  const double cost = bound->GetPrice();
  Money& money = Currencies::money();
  // The order matters: the level is raised only if the wallet can pay, and money is taken only if
  // `AddProgress` accepted the level, so a refused level costs nothing.
  if (!money.CanAfford(cost) || !bound->AddProgress(1)) return;
  money.Add(-cost);
  lastUpgradePrice = cost;
  CompletePurchase();
}

void UIUpgrade::OnVideoResult(bool watched) {
  Upgrade* bound = upgrade.get();
  // An unfinished video, a missing upgrade or a refused level all end here without a purchase, and
  // the offer stays as it is.
  if (!watched || bound == nullptr || !bound->AddProgress(1)) return;
  lastUpgradePrice = 0.0;
  CompletePurchase();
}

// When no video is ready, both objects stay untouched, so the price part remains if it was
// showing.
void UIUpgrade::OfferRV() {
  const Upgrade* bound = upgrade.get();
  if (bound == nullptr || !sdk::AdManager::IsRewardedAvailable(sdk::AdVariant::RV_MENU_UPGRADE_,
                                                               HeroTypeName(bound->id))) {
    return;
  }
  SetActive(rvObject, true);
  SetActive(buyObject, false);
}

void UIUpgrade::CancelOfferRV() {
  SetActive(rvObject, false);
  SetActive(buyObject, true);
}

// Without an `rvObject` the answer is false, and a press on the button goes the money way.
bool UIUpgrade::IsRVOffered() const {
  const rv::GameObject* offer = rvObject.get();
  return offer != nullptr && offer->activeSelf();
}

void UIUpgrade::ColorAvailable() { SetRecolorables(false); }

void UIUpgrade::ColorUnavailable() { SetRecolorables(true); }

void UIUpgrade::SetRecolorables(bool alternate) {
  for (UIRecolorableUpgrade* part : gameObject().GetComponentsInChildren<UIRecolorableUpgrade>()) {
    part->SetColor(alternate);
  }
}

void UIUpgrade::CompletePurchase() {
  // Withdrawn before the refresh at the end, so the offer is decided afresh for the new level.
  CancelOfferRV();
  if (rv::Animator* animator = animator_.get()) animator->SetTrigger(kBuyTrigger);
  if (rv::UiParticle* effect = particle.get()) effect->Play();
  HapticUtil::Haptic(rv::HapticKind::LightImpact);
  if (const Upgrade* bound = upgrade.get()) {
    world().prefs().SetInt(
        std::string(kAffordablePrefix) + HeroTypeName(bound->id) + std::string(kAffordableSuffix),
        0);
  }
  Refresh();
}

}  // namespace game
