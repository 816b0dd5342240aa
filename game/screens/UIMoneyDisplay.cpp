/*
 * Hands the money wallet to the shared currency display before the base creation runs.
 */
#include "game/screens/UIMoneyDisplay.h"

#include "game/economy/Currencies.h"

namespace game {

void UIMoneyDisplay::Awake() {
  currency = &Currencies::money();
  UIBaseCurrencyDisplay::Awake();
}

}  // namespace game
