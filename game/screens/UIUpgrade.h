#pragma once

#include <string_view>

#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeWidget.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiParticle.h"
#include "platform/engine/UiText.h"

namespace game {

// One hero's upgrade in the main screen's upgrades panel: title with effect, level, price (or
// "MAX"), the hero's icon and a buy button. By the upgrade's advert rule the price part gives way
// to a free level for a rewarded video. Parts marked UIRecolorableUpgrade take the upgrade's
// colour and turn grey while the level cannot be bought. Main thread only.
class UIUpgrade final : public UpgradeWidget {
 public:
  // "bubble." + hero type name + ".affordable": set to 0 on every purchase (integer).
  static constexpr std::string_view kAffordablePrefix = "bubble.";
  static constexpr std::string_view kAffordableSuffix = ".affordable";

  // Set by Init.
  rv::Ref<Upgrade> upgrade;
  // Scene data.
  rv::Ref<rv::UiButton> buyButton;  // its handlers are replaced by the buy handler in Init
  rv::Ref<rv::UiText> upgradeName;
  rv::Ref<rv::UiText> level;
  rv::Ref<rv::UiText> price;
  rv::Ref<rv::UiImage> icon;
  rv::Ref<rv::GameObject> buyObject;  // the price part, shown while no video is offered
  rv::Ref<rv::GameObject> rvObject;   // the video offer; a video is offered while it is active
  rv::Ref<rv::UiParticle> particle;   // played on each purchase
  // What the last purchase cost; 0 for a level bought with a video.
  double lastUpgradePrice = 0.0;

  // Creation: finds the animator on this object (it gets the trigger "Buy" on each purchase).
  void Awake() override;
  void OnEnable() override;

  // Binds the widget to `upgrade` (again on every call): the parts below take its colour, the
  // buy button gets the buy handler, and the widget refreshes now and on every change of the
  // money wallet, for as long as it lives or until the next Init.
  void Init(Upgrade& bound) override;
  // Advert offer, texts, icon and colours from the upgrade's state; nothing while unbound.
  void Refresh() override;

  // The press on the buy button: asks for the video while one is offered, else buys a level
  // with money when the wallet can pay the price.
  void OnClickBuy();
  // Offers the video when one is ready for this hero; otherwise changes nothing.
  void OfferRV();
  void CancelOfferRV();
  bool IsRVOffered() const;
  void ColorAvailable();
  void ColorUnavailable();
  // After a level was bought: the offer withdrawn, "Buy", the particle, a light pulse, the
  // hero's "affordable" preference cleared, and a refresh.
  void CompletePurchase();

 private:
  void UpdateOffer(const Upgrade& bound);
  bool OffersEveryXLevels(const Upgrade& bound) const;
  void OnVideoResult(bool watched);
  void SetRecolorables(bool alternate);

  rv::Ref<rv::Animator> animator_;
  rv::Subscription walletChanged_;
};

}  // namespace game
