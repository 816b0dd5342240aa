#pragma once

#include <cstdint>
#include <vector>

#include "app/CommandLine.h"
#include "app/ObstacleSites.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Random.h"

namespace game {
struct Hero;
}

namespace app {

class ScreenTaps;

// Plays the player's side of a race the way a player could: it watches the track ahead of the
// player's racer and, when an obstacle or an onboarding stop comes in sight, asks the racer for a
// hero of the level that fits. Where the scene has a HUD it taps that hero's button, only while
// the HUD would accept the tap; otherwise it asks the racer directly (the buttons' call).
// `Perfect` reacts at once and always picks the fastest fitting hero; `Human` reacts after 0.25
// to 0.9 s of real time and sometimes picks a wrong hero first, then corrects itself; `Idle` never
// switches. Its draws come from its own generator, so the track's seeded sequence is the same for
// every bot. On a clear stretch `Perfect` also goes back to the level's fastest hero.
class PlayerBot final : public rv::Component {
 public:
  static constexpr float kSightDistance = 6.0f;
  static constexpr float kMinReaction = 0.25f;
  static constexpr float kMaxReaction = 0.9f;
  static constexpr float kWrongPickChance = 0.15f;
  // How far past a volume's end the racer's root must be before its capsule has left it.
  static constexpr float kRacerClearance = 0.5f;

  PlayerBot();
  void Configure(BotKind kind, std::uint32_t seed);
  // The finger for the HUD's buttons; it must outlive the bot's last frame. Null: no taps.
  void UseTaps(ScreenTaps* taps) { taps_ = taps; }

  void Awake() override;
  void Update() override;

  int heroChanges() const { return heroChanges_; }

 private:
  const ObstacleSite* NextSiteInSight(float x) const;
  const game::Hero* Choose(const ObstacleSite& site, bool wrong);
  void Ask(const game::Hero& hero);
  void TapHeroButton(const game::Hero& hero);
  void AskFastest();

  BotKind kind_ = BotKind::Perfect;
  rv::Random random_;
  std::vector<ObstacleSite> sites_;
  ScreenTaps* taps_ = nullptr;
  rv::Subscription onPlayerSpawned_;
  rv::Subscription onPlayerChangeHero_;
  const ObstacleSite* handling_ = nullptr;  // the site the pending decision is for
  double decideAt_ = 0.0;                   // real time of the pending decision
  bool nextPickWrong_ = false;
  int heroChanges_ = 0;
};

}  // namespace app
