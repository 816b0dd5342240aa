/*
 * Sets up a BaseCurrency under kGems, starting at zero if the key is missing.
 */
#include "game/economy/Gems.h"

#include <string>

#include "game/economy/EconomyKeys.h"

namespace game {

Gems::Gems() : BaseCurrency(std::string(EconomyKeys::kGems), 0.0) {}

}  // namespace game
