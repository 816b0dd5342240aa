#pragma once

#include "game/screens/UIBaseCurrencyDisplay.h"

namespace game {

// Shows the gem wallet (Currencies::gems).
class UIGemDisplay final : public UIBaseCurrencyDisplay {
 public:
  // Creation: picks the gem wallet, then the display's own creation.
  void Awake() override;
};

}  // namespace game
