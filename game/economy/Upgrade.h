#pragma once

#include <cstdint>
#include <string>

#include "game/economy/UpgradeWidget.h"
#include "game/heroes/Hero.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace game {

// One hero's upgrade, bought level by level with money: its level (kept under "upgrade." + hero
// type name), its price curve and its effect text ("+100%"). The effect is shown only; no game
// rule reads it. The purchase itself belongs to the widget. One per hero, below the
// UpgradeManager's object. Main thread only.
class Upgrade : public rv::Component {
 public:
  // When the widget offers a free level for watching a rewarded advert.
  enum class RVBehaviour : std::int32_t {
    NO_RV = 0,
    RV_EVERY_X_LEVELS = 1,
    RV_WHEN_UNAFFORDABLE = 2
  };

  // Raised after every level change.
  rv::Event<> onBuyUpgrade;

  // Scene data.
  rv::Ref<UpgradeWidget> uiElement;  // may be none: then nothing is shown
  HeroType id{};                     // the hero the upgrade belongs to; also its key
  std::string displayName;
  rv::Color color{};
  std::string affectPrefix = "+";
  std::string affectSuffix = "%";
  float baseAffect = 0.0f;          // effect at level 0
  float affectMultiplier = 100.0f;  // effect added per level
  int maxLevel = -1;                // highest level; 0 or less: no limit
  int baseCost = 100;               // price of the first level
  float baseExpo = 1.5f;            // growth factor of the price per level
  float linearIncrease = 0.0f;      // price added per level on top of the growth
  RVBehaviour rvBehaviour = RVBehaviour::RV_WHEN_UNAFFORDABLE;
  int rvMinLevel = 1;  // lowest level at which an advert offer may appear
  // RV_EVERY_X_LEVELS: the offer is made when the next level is a multiple; 0 never, -1 always.
  int rvFrequency = 5;
  int levelBoost = 0;  // extra levels counted in the effect only

  // Bought levels; persisted.
  int level = 0;

  // Creation: reads `level` from the store.
  void Awake() override;
  // First frame: InitialiseUpgrade with the roster's hero of type `id` (throws, and so is logged
  // by the engine, when the roster has none), then follows onNewUnlock.
  void Start() override;

  // Stores `level`.
  virtual void Save();
  // Reads `level` from the store, then refreshes the widget.
  virtual void Refresh();
  // Adds levels: refused with false and no side effect when a limit is set and would be passed
  // (or the level would leave the int range); otherwise saves, refreshes, raises onBuyUpgrade.
  virtual bool AddProgress(int amount);
  // baseAffect + affectMultiplier * boostedLevel.
  virtual float GetAffect() const;
  // baseCost at level 0, else baseExpo^level * baseCost + linearIncrease * level, in single
  // precision: 100, 150, 225, 337.5, ... with the defaults.
  virtual double GetCost() const;
  // The whole amount a level is sold for: GetCost() rounded up, the way the wallets round an
  // affordability test. Show, test and charge this one amount; the raw cost of 337.5 would be
  // tested as 338 but charged as 337 by a wallet that rounds every change up.
  double GetPrice() const;
  // Empty while boostedLevel is 0, else prefix + GetAffect() in the 7-digit general form +
  // suffix ("+100%"), with the player's separators.
  virtual std::string GetAffectString() const;

  int boostedLevel() const { return level + levelBoost; }

  // Back to level 0; saves, refreshes, raises onBuyUpgrade.
  void ResetUpgrade();
  // For the hero of this upgrade's type only: shows and initialises the widget when the hero is
  // unlocked, else hides it; then Refresh. Other heroes are ignored.
  void InitialiseUpgrade(const Hero& hero);

 private:
  std::string Key() const;

  rv::Subscription onNewUnlock_;
};

}  // namespace game
