/*
 * Subscribes to the wallet, the advert events and the unlock event on construction, and from then
 * on adds up what they report.
 */
#include "app/CycleTally.h"

#include "game/core/GameEvents.h"
#include "game/economy/Currencies.h"
#include "game/economy/Money.h"
#include "game/heroes/Hero.h"
#include "game/heroes/HeroType.h"
#include "sdk/Quokit.h"

namespace app {

CycleTally::CycleTally() : lastMoney_(game::Currencies::money().amount()) {
  // The callbacks capture this, so the tally must stay at one address while it is subscribed.
  subscriptions_.push_back(
      game::Currencies::money().onChanged.Subscribe([this] { OnMoneyChanged(); }));
  subscriptions_.push_back(
      sdk::Quokit::InterstitialDisplayEvent().Subscribe([this] { ++interstitialsShown_; }));
  subscriptions_.push_back(
      sdk::Quokit::VideoDisplayEvent().Subscribe([this] { ++rewardedShown_; }));
  subscriptions_.push_back(
      sdk::Quokit::VideoSuccessEvent().Subscribe([this] { ++rewardedWatched_; }));
  subscriptions_.push_back(
      sdk::Quokit::BannerDisplayEvent().Subscribe([this] { ++bannersShown_; }));
  subscriptions_.push_back(game::GameEvents::onNewUnlock.Subscribe(
      [this](const game::Hero& hero) { unlocked_.push_back(game::HeroTypeName(hero.type)); }));
}

void CycleTally::OnMoneyChanged() {
  const double now = game::Currencies::money().amount();
  // Only rises count, so spending does not reduce the earnings: a wallet going 100, 150, 120, 130
  // gives 50 + 10 = 60.
  if (now > lastMoney_) moneyEarned_ += now - lastMoney_;
  lastMoney_ = now;
}

}  // namespace app
