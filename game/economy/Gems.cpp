/*
 * Supplies the shared wallet base with the gem key and a zero default.
 */
#include "game/economy/Gems.h"

#include <string>

#include "game/core/EconomyKeys.h"

namespace game {

Gems::Gems() : BaseCurrency(std::string(EconomyKeys::kGems), 0.0) {}

}  // namespace game
