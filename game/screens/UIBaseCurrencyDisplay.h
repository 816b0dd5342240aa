#pragma once

#include <vector>

#include "game/screens/NumberBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UiText.h"

namespace game {

class BaseCurrency;

// Shows a wallet's amount in every text below it, in the large-number form ("1.23k"), jumping to
// each new amount or counting toward it by `numberBehaviour`. The money and gem displays only
// choose the wallet. Main thread only.
class UIBaseCurrencyDisplay : public rv::Component {
 public:
  UIBaseCurrencyDisplay();

  // The wallet shown; not owned. The wallets live for the process (Currencies), so a display
  // never outlives its wallet outside tests that reset them.
  BaseCurrency* currency = nullptr;
  // Every text below the display, inactive ones included, collected at creation.
  std::vector<rv::Ref<rv::UiText>> text;
  double displayMoney = 0.0;       // the amount currently shown
  double lastDisplayMoney = -1.0;  // the amount last written to the texts
  // Scene data.
  NumberBehaviour numberBehaviour = NumberBehaviour::INSTANT;
  float countSpeed = 5.0f;  // share of the remaining gap closed per second of game time

  // Jumps to the wallet's amount and writes the texts.
  virtual void RefreshInstant();
  // Writes displayMoney to every text.
  virtual void Refresh();

  // Creation: collects the texts; with INSTANT, follows the wallet's change event until the
  // display is destroyed.
  void Awake() override;
  void OnDestroy() override;
  // First frame: shows the wallet's amount.
  void Start() override;
  // Every frame: counts or jumps toward the wallet's amount, and writes the texts only when the
  // shown amount changed.
  void Update() override;

 private:
  double Step(double shown, double target, bool counts) const;

  rv::Subscription walletChanged_;
};

}  // namespace game
