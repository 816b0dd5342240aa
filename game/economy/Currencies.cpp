/*
 * Creates each wallet on first request and keeps it in a function-local static slot that later
 * calls share.
 */
#include "game/economy/Currencies.h"

#include <memory>

namespace game {
namespace {

std::unique_ptr<Money>& MoneySlot() {
  static std::unique_ptr<Money> money;
  return money;
}

std::unique_ptr<Gems>& GemsSlot() {
  static std::unique_ptr<Gems> gems;
  return gems;
}

}  // namespace

Money& Currencies::money() {
  auto& slot = MoneySlot();
  if (!slot) slot = std::make_unique<Money>();
  return *slot;
}

Gems& Currencies::gems() {
  auto& slot = GemsSlot();
  if (!slot) slot = std::make_unique<Gems>();
  return *slot;
}

// References handed out earlier by money() or gems() dangle after this.
void Currencies::ResetForTests() {
  MoneySlot().reset();
  GemsSlot().reset();
}

}  // namespace game
