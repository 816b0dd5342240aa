/*
 * Supplies the shared wallet base with the money key and a zero default.
 */
#include "game/economy/Money.h"

#include <string>

#include "game/core/EconomyKeys.h"

namespace game {

Money::Money() : BaseCurrency(std::string(EconomyKeys::kMoney), 0.0) {}

}  // namespace game
