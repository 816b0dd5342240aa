#pragma once

#include "game/screens/UIBaseCurrencyDisplay.h"

namespace game {

// Shows the money wallet (Currencies::money).
class UIMoneyDisplay final : public UIBaseCurrencyDisplay {
 public:
  // Creation: picks the money wallet, then the display's own creation.
  void Awake() override;
};

}  // namespace game
