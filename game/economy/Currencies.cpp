/*
 * Reaches the current world's wallets through PerWorld slots, which default-construct each one on
 * first use.
 */
#include "game/economy/Currencies.h"

#include "game/core/PerWorld.h"

namespace game {
namespace {

PerWorld<Money> g_money;
PerWorld<Gems> g_gems;

}  // namespace

Money& Currencies::money() { return *g_money; }

Gems& Currencies::gems() { return *g_gems; }

}  // namespace game
