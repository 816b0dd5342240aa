/*
 * Keeps one hero's upgrade level in the store and turns it into a price and an effect text.
 * Refresh re-reads the level from the store, so a change has to be saved before it is refreshed.
 * AddProgress and ResetUpgrade keep that order and raise onBuyUpgrade last, when listeners already
 * find the new level. Unlock events arrive through InitialiseUpgrade, which shows or hides the
 * widget.
 */
#include "game/economy/Upgrade.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/core/EconomyKeys.h"
#include "game/core/GameEvents.h"
#include "game/economy/NumberFormat.h"
#include "game/heroes/RizuvIzerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"

namespace game {
namespace {

// 7 significant digits: the default conversion of a float.
constexpr int kFloatDigits = 7;

}  // namespace

void Upgrade::Awake() { level = world().prefs().GetInt(Key(), 0); }

void Upgrade::Start() {
  RizuvIzerManager* roster = RizuvIzerManager::instance.get();
  if (roster == nullptr) {
    throw std::logic_error("Upgrade " + HeroTypeName(id) +
                           " needs a RizuvIzerManager in the scene to find its hero");
  }
  // The direct call covers a hero already unlocked at this point; the subscription covers later
  // unlocks.
  InitialiseUpgrade(roster->GetHero(id));
  onNewUnlock_ =
      GameEvents::onNewUnlock.Subscribe([this](const Hero& hero) { InitialiseUpgrade(hero); });
}

void Upgrade::Save() { world().prefs().SetInt(Key(), level); }

void Upgrade::Refresh() {
  level = world().prefs().GetInt(Key(), 0);
  if (UpgradeWidget* widget = uiElement.get()) widget->Refresh();
}

bool Upgrade::AddProgress(int amount) {
  // Summed in 64 bits so that the range test sees the true value. With maxLevel 5 and level 4, an
  // amount of 2 gives 6 and is refused, leaving level at 4.
  const long long next = static_cast<long long>(level) + amount;
  if (maxLevel > 0 && next > maxLevel) return false;
  if (next > std::numeric_limits<int>::max() || next < std::numeric_limits<int>::min())
    return false;
  level = static_cast<int>(next);
  Save();
  Refresh();
  onBuyUpgrade.Raise();
  return true;
}

float Upgrade::GetAffect() const {
  return baseAffect + affectMultiplier * static_cast<float>(boostedLevel());
}

double Upgrade::GetCost() const {
  if (level == 0) return baseCost;
  // Every step in single precision, as the price table was tuned: at level 20 this is
  // 332525.6875 where double precision gives 332525.673...
  const auto growth = static_cast<float>(std::pow(static_cast<double>(baseExpo), level));
  // With the defaults and a linearIncrease of 10, level 2 costs 2.25 * 100 + 10 * 2 = 245.
  const float cost =
      growth * static_cast<float>(baseCost) + linearIncrease * static_cast<float>(level);
  return cost;
}

double Upgrade::GetPrice() const { return std::ceil(GetCost()); }

std::string Upgrade::GetAffectString() const {
  // Tests the level, not the effect: a baseAffect of 10 at boosted level 0 still gives an empty
  // text.
  if (boostedLevel() == 0) return {};
  std::string text = affectPrefix;
  NumberFormat::Current().AppendGeneral(text, GetAffect(), kFloatDigits);
  text += affectSuffix;
  return text;
}

void Upgrade::ResetUpgrade() {
  level = 0;
  Save();
  Refresh();
  onBuyUpgrade.Raise();
}

void Upgrade::InitialiseUpgrade(const Hero& hero) {
  if (hero.type != id) return;
  if (UpgradeWidget* widget = uiElement.get()) {
    widget->gameObject().SetActive(hero.isUnlocked());
    if (hero.isUnlocked()) widget->Init(*this);
  }
  Refresh();
}

std::string Upgrade::Key() const {
  return std::string(EconomyKeys::kUpgradePrefix) + HeroTypeName(id);
}

}  // namespace game
