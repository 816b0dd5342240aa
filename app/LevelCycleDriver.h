#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/ScreenTaps.h"
#include "game/core/GameEvents.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace rv {
class UiButton;
class World;
}  // namespace rv

namespace app {

// Moves the level cycle (menu → race → completion or fail screen → menu) on by pressing the real
// buttons of its screens, the way a player's finger does: the main screen's start, the completion
// screen's collect (plain or triple), the new-unlock screen's claim, the fail screen's continue,
// the upgrade widgets' buy buttons and the HUD's hero buttons. A scene without those screens, and
// a race stopped before its end, is moved on through the game-state hub instead.
//
// Headless (race runner, off-screen frames) the driver owns the world's input source, a scripted
// finger, and steps the world at kFrameSeconds of game time until each step is reached or its
// frame budget runs out. In the window it taps through the window's input source and the window
// steps the world; only the Press functions apply there. While something covers the whole screen
// (taps().SetCover: a full-screen advert), no button is pressed and no step goes on through the
// hub: the driver waits, as a player must, until it has closed. Main thread only.
class LevelCycleDriver {
 public:
  // Headless: installs a scripted input source on the world's Input whose taps land on a screen
  // of `screen` pixels.
  static std::unique_ptr<LevelCycleDriver> Headless(rv::World& world, glm::ivec2 screen);
  // The window: taps go to `tapAt`, a press and release on the window's input source.
  LevelCycleDriver(rv::World& world, std::function<void(glm::vec2)> tapAt);
  ~LevelCycleDriver();
  LevelCycleDriver(const LevelCycleDriver&) = delete;
  LevelCycleDriver& operator=(const LevelCycleDriver&) = delete;

  ScreenTaps& taps() { return taps_; }
  // Frames stepped by this driver so far.
  long long frames() const { return frames_; }
  // The outcome of the last race that ended since BeginRace, if any.
  const std::optional<game::LevelCompleteState>& outcome() const { return outcome_; }

  // Adds a bot playing the player's side through the HUD's buttons. Add it before the first
  // frame: it learns of the player's racer when that spawns.
  void AddBot(BotKind kind, std::uint32_t seed);

  // One frame.
  void Step();
  // Steps until `done` holds, at most `maxFrames` frames; answers `done()`.
  bool StepUntil(int maxFrames, const std::function<bool()>& done);

  // The steps of one level, headless. Each answers false when the screens never got there.
  bool ReachMenu();
  // Steps until nothing covers the screen; false when it is still covered after a minute.
  bool AwaitUncovered();
  // In the menu, buys upgrades while one is affordable or offered for a video, cheapest first;
  // answers the number bought.
  int BuyUpgrades();
  // The start button (the hub without a main screen), until the race is under way.
  bool BeginRace();
  // Steps until the race ends; false when it has not after ten minutes of game time.
  bool PlayRace();
  // After a win: collects (plain or triple, when a video is offered) and claims an unlocked hero,
  // until the menu is back.
  bool CollectWin(CollectKind collect);
  // After a loss: the fail screen's continue, until the menu is back. A race the driver stopped
  // (`stopped`) is reset through the hub, its HUD and help pointer taken away.
  bool ReturnAfterLoss(bool stopped);

  // Brings a freshly loaded race scene to a stage: the menu; a race begun; a race in which the idle
  // player's racer waits at an obstacle, the teaching bubble up; the race stopped by a
  // hero's onboarding (the race after the first
  // unlock, with an idle player); after a race played out with an idle player, the fail
  // screen; after a perfect bot won it, the completion screen with its collect on offer, or, won
  // level after level, the new-unlock screen. The advert stages stop at the menu (the banner's
  // in the race); the privacy popup and the mini-games are not the level cycle's and are reached
  // at once. False, with a one-line `error`, when it never gets there.
  [[nodiscard]] bool Reach(ShotStage stage, std::string& error);

  // The window's keys, which do nothing while the screen is covered. Space: the button that moves
  // the cycle on, when one is up and reachable (start, continue, collect, claim), else the hub
  // where the scene lacks the screen.
  void PressNext();
  // Keys 1 to 5: the HUD's hero button at that position (0 for key 1), when reachable.
  void PressHeroButton(int index);

 private:
  bool PressButton(const rv::Ref<rv::UiButton>& button);
  bool ReachCompletion(std::string& error);
  bool ReachNewUnlock(std::string& error);
  bool ScreenFollowsRace() const;

  rv::World& world_;
  ScreenTaps taps_;
  long long frames_ = 0;
  std::optional<game::LevelCompleteState> outcome_;
  bool lastWasWin_ = false;
  rv::Subscription onComplete_;
};

}  // namespace app
