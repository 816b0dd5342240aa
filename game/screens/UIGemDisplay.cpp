/*
 * Hands the gem wallet to the shared currency display before the base creation runs.
 */
#include "game/screens/UIGemDisplay.h"

#include "game/economy/Currencies.h"

namespace game {

void UIGemDisplay::Awake() {
  currency = &Currencies::gems();
  UIBaseCurrencyDisplay::Awake();
}

}  // namespace game
