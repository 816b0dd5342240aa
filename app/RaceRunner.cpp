#include "app/RaceRunner.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/CycleTally.h"
#include "app/GameSession.h"
#include "app/LevelRecord.h"
#include "app/PlayerBot.h"
#include "app/ScreenTaps.h"
#include "game/core/GameEvents.h"
#include "game/economy/Currencies.h"
#include "game/economy/Money.h"
#include "game/economy/Upgrade.h"
#include "game/flow/GameManager.h"
#include "game/heroes/HeroType.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/screens/UIActionButton.h"
#include "game/screens/UICompleteScreen.h"
#include "game/screens/UIFailScreen.h"
#include "game/screens/UIHudScreen.h"
#include "game/screens/UIMainScreen.h"
#include "game/screens/UINewUnlockScreen.h"
#include "game/screens/UIUpgrade.h"
#include "game/screens/UIUpgradePanel.h"
#include "game/track/RizuvIzerTrackBuilder.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/Terminal.h"
#include "platform/engine/World.h"

namespace app {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// A race that has not ended after this many frames (ten minutes at 60 per second) is stopped:
// nothing may hang, not even an onboarding stop that an idle player never answers.
constexpr int kMaxFramesPerRace = 60 * 600;
// A button that cannot be tapped for this long (ten seconds) means broken screens.
constexpr int kMaxFramesForButton = 60 * 10;
// From a win to the menu: the screen's 2 s delay, the count, an unlock's 3 s, the hide
// animations and a rewarded video on the new-unlock screen (one minute at most).
constexpr int kMaxFramesForCycle = 60 * 60;
// A rewarded video watched for an upgrade, to the reward.
constexpr int kMaxFramesForVideo = 60 * 60;
// More purchases in one menu visit than any content offers means a broken widget.
constexpr int kMaxPurchasesPerMenu = 200;
// The portrait phone screen the interface is laid out on.
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;

std::vector<std::string> HeroNames() {
  std::vector<std::string> names;
  if (const auto* roster = game::RizuvIzerManager::instance.get()) {
    for (const game::Hero* hero : roster->heroesForLevel)
      names.push_back(game::HeroTypeName(hero->type));
  }
  return names;
}

std::vector<std::string> SegmentNames() {
  std::vector<std::string> names;
  const game::GameManager* manager = game::GameManager::instance.get();
  if (manager == nullptr || !manager->trackBuilder) return names;
  for (const auto& segment : manager->trackBuilder->track()) {
    if (segment) names.push_back(segment->name());
  }
  return names;
}

const char* OutcomeName(game::LevelCompleteState state) {
  switch (state) {
    case game::LevelCompleteState::PLAYER_WINS:
      return "PLAYER_WINS";
    case game::LevelCompleteState::AI_WINS:
      return "AI_WINS";
    case game::LevelCompleteState::PLAYER_DIED:
      return "PLAYER_DIED";
  }
  return "?";
}

void DrawProgress(int done, int total) {
  constexpr int kWidth = 30;
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  std::fprintf(stderr, "\r[%.*s%.*s] %d/%d levels", filled, "##############################",
               kWidth - filled, "                              ", done, total);
  if (done == total) std::fputc('\n', stderr);
  std::fflush(stderr);
}

// Steps the world until the level cycle reaches the state, or the frame budget runs out.
bool TickUntil(rv::World& world, int maxFrames, long long& frames,
               const std::function<bool()>& done) {
  for (int i = 0; i < maxFrames && !done(); ++i) {
    world.Tick(kFrameTime);
    ++frames;
  }
  return done();
}

// Taps the button as soon as a tap would reach it and steps on until its click has happened.
// False when it never became reachable.
bool PressButton(rv::World& world, ScreenTaps& taps, const rv::Ref<rv::UiButton>& button,
                 long long& frames) {
  bool queued = false;  // TickUntil asks its test once more after the loop: tap only once
  TickUntil(world, kMaxFramesForButton, frames, [&] {
    if (!queued) queued = button && taps.Tap(*button);
    return queued;
  });
  return queued && TickUntil(world, kMaxFramesForButton, frames, [&] { return !taps.busy(); });
}

bool IsPlaying() { return game::GameEvents::gameState == game::GameState::PLAYING; }
bool InMenu() { return game::GameEvents::gameState == game::GameState::MENU; }

// Begins the race with the main screen's start button, which waits for its hide animation; a
// scene without a main screen is begun through the hub.
bool BeginRace(rv::World& world, ScreenTaps& taps, long long& frames) {
  const game::UIMainScreen* menu = game::UIMainScreen::instance.get();
  if (menu == nullptr || !menu->startButton) {
    game::GameEvents::EnterLevelBegin();
    return true;
  }
  return PressButton(world, taps, menu->startButton, frames) &&
         TickUntil(world, kMaxFramesForButton, frames, IsPlaying);
}

bool IsVisible(const game::UIBaseScreen* screen) {
  return screen != nullptr && screen->isVisible();
}

rv::UiButton* ButtonOn(const rv::Ref<rv::GameObject>& holder) {
  return holder && holder->activeInHierarchy() ? holder->GetComponent<rv::UiButton>() : nullptr;
}

// Taps the button once if a tap would reach it now; true when a tap went out.
bool TapIfReachable(ScreenTaps& taps, rv::UiButton* button) {
  return button != nullptr && !taps.busy() && taps.Reachable(*button) && taps.Tap(*button);
}

// After a win: the completion screen shows 2 s later and counts the earnings; the bot takes the
// triple collect when told to and a video is offered, else the plain collect. The win that
// unlocks a hero collects by itself and hands over to the new-unlock screen, where the bot
// claims the hero. Done when the menu is back and neither screen shows.
bool CollectWin(rv::World& world, ScreenTaps& taps, long long& frames, CollectKind collect) {
  game::UICompleteScreen* complete = game::UICompleteScreen::instance.get();
  if (complete == nullptr) {
    game::GameEvents::EnterReset();
    return true;
  }
  bool collected = false;
  bool claimed = false;
  return TickUntil(world, kMaxFramesForCycle, frames, [&] {
    game::UINewUnlockScreen* unlock = game::UINewUnlockScreen::instance.get();
    if (IsVisible(unlock)) {
      if (!claimed) claimed = TapIfReachable(taps, unlock->getItButton.get());
      return false;
    }
    if (IsVisible(complete) && !collected) {
      rv::UiButton* triple =
          collect == CollectKind::Triple ? ButtonOn(complete->collectButton3x) : nullptr;
      collected =
          TapIfReachable(taps, triple != nullptr ? triple : ButtonOn(complete->collectButton));
      return false;
    }
    return InMenu() && !IsVisible(complete) && !taps.busy();
  });
}

// Back to the menu after a loss, with the fail screen's continue button; a scene without a fail
// screen and a race the runner stopped (whose HUD and help pointer it also takes away) are reset
// through the hub.
bool ReturnAfterLoss(rv::World& world, ScreenTaps& taps, long long& frames, bool stopped) {
  const game::UIFailScreen* fail = game::UIFailScreen::instance.get();
  if (!stopped && fail != nullptr && fail->continueButton) {
    return PressButton(world, taps, fail->continueButton, frames) &&
           TickUntil(world, kMaxFramesForButton, frames, InMenu);
  }
  if (stopped) {
    if (game::UIHudScreen* hud = game::UIHudScreen::instance.get()) hud->HideInstant();
    game::UIActionButton::HideHelp();
  }
  game::GameEvents::EnterReset();
  return true;
}

// A widget whose buy button would do something now: a video is offered, or the wallet pays the
// next level.
bool WorthPressing(const game::UIUpgrade& widget) {
  if (widget.IsRVOffered()) return true;
  const game::Upgrade* upgrade = widget.upgrade.get();
  if (upgrade == nullptr || (upgrade->maxLevel > 0 && upgrade->level >= upgrade->maxLevel))
    return false;
  return game::Currencies::money().CanAfford(upgrade->GetPrice());
}

// In the menu, the bot buys upgrades while one is affordable or offered for a video, cheapest
// first, pressing the widgets' buy buttons. Answers the number of purchases.
int BuyUpgrades(rv::World& world, ScreenTaps& taps, long long& frames) {
  const game::UIMainScreen* menu = game::UIMainScreen::instance.get();
  const auto* panel = menu != nullptr
                          ? menu->gameObject().GetComponentInChildren<game::UIUpgradePanel>(true)
                          : nullptr;
  if (panel == nullptr) return 0;
  int bought = 0;
  for (int attempt = 0; attempt < kMaxPurchasesPerMenu; ++attempt) {
    rv::Ref<game::UIUpgrade> choice;
    for (const auto& widget : panel->widgets) {
      if (!widget || !widget->upgrade || !widget->buyButton || !taps.Reachable(*widget->buyButton))
        continue;
      if (!WorthPressing(*widget)) continue;
      if (!choice || widget->upgrade->GetPrice() < choice->upgrade->GetPrice()) choice = widget;
    }
    if (!choice) break;
    rv::Ref<game::Upgrade> upgrade = choice->upgrade;
    const int levelBefore = upgrade->level;
    if (!PressButton(world, taps, choice->buyButton, frames)) break;
    // A purchase for a video pays off when the video ends.
    auto levelRose = [&] { return upgrade && upgrade->level != levelBefore; };
    if (!TickUntil(world, kMaxFramesForVideo, frames, levelRose)) break;
    ++bought;
  }
  return bought;
}

}  // namespace

int RunRaces(const Options& options, const std::filesystem::path& contentDir) {
  // Saved progress would make two runs with one seed differ: only a given data folder is used.
  GameSessionSettings settings;
  settings.contentDir = contentDir;
  settings.prefsDir = options.dataDir;
  settings.frameworkDir = options.dataDir;
  const std::uint32_t seed = options.seed.value_or(1);
  settings.seed = seed;
  std::string error;
  auto session = GameSession::Open(settings, error);
  if (!session) {
    std::fprintf(stderr, "rizuvizer: %s\n", error.c_str());
    return 1;
  }
  rv::World& world = session->world();
  // The bot's finger: every press reaches the screens through the input and the event system.
  auto& finger = rv::Input::Of(world).SetSource(std::make_unique<rv::FakeInputSource>());
  finger.SetScreenSize(kScreenWidth, kScreenHeight);
  ScreenTaps taps(world, finger);
  auto& bot = world.CreateGameObject("RaceBot").AddComponent<PlayerBot>();
  bot.Configure(options.bot, seed);
  bot.UseTaps(&taps);

  std::optional<game::LevelCompleteState> outcome;
  double raceStart = 0.0;
  auto onComplete = game::GameEvents::onLevelComplete.Subscribe(
      [&](game::LevelCompleteState state) { outcome = state; });

  const bool progress = !options.json && rv::IsTerminal(stderr);
  CycleTally tally;
  RaceSummary summary;
  double totalRaceTime = 0.0;
  long long frames = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  for (int index = 0; index < options.levels; ++index) {
    auto inMenu = [] { return game::GameEvents::gameState == game::GameState::MENU; };
    if (!TickUntil(world, 60, frames, inMenu)) {
      std::fprintf(stderr,
                   "rizuvizer: the race scene never reached the menu (is a GameManager in it?)\n");
      return 1;
    }
    LevelRecord record;
    if (const auto* manager = game::GameManager::instance.get()) record.level = manager->level();
    record.heroes = HeroNames();
    record.segments = SegmentNames();
    summary.upgradesBought += BuyUpgrades(world, taps, frames);
    outcome.reset();
    if (!BeginRace(world, taps, frames)) {
      std::fprintf(stderr, "rizuvizer: the main screen's start button never began the race\n");
      return 1;
    }
    raceStart = world.time().time();
    const bool ended =
        TickUntil(world, kMaxFramesPerRace, frames, [&] { return outcome.has_value(); });
    record.raceTime = world.time().time() - raceStart;
    record.outcome = ended ? OutcomeName(*outcome) : "TIMEOUT";

    ++summary.levels;
    totalRaceTime += record.raceTime;
    if (!ended) {
      ++summary.timeouts;
    } else if (*outcome == game::LevelCompleteState::PLAYER_WINS) {
      ++summary.wins;
    } else if (*outcome == game::LevelCompleteState::AI_WINS) {
      ++summary.losses;
    } else {
      ++summary.deaths;
    }
    if (progress) std::fputs("\r\033[K", stderr);
    std::puts((options.json ? FormatLevelJson(record) : FormatLevelLine(record)).c_str());
    std::fflush(stdout);
    if (progress) DrawProgress(index + 1, options.levels);
    world.time().SetTimeScale(1.0f);  // a race stopped during an onboarding pause
    const bool won = ended && *outcome == game::LevelCompleteState::PLAYER_WINS;
    if (won && !CollectWin(world, taps, frames, options.collect)) {
      std::fprintf(stderr, "rizuvizer: the completion screens never returned to the menu\n");
      return 1;
    }
    if (!won && !ReturnAfterLoss(world, taps, frames, !ended)) {
      std::fprintf(stderr,
                   "rizuvizer: the fail screen's continue button never returned to the menu\n");
      return 1;
    }
  }
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  summary.meanRaceTime = summary.levels > 0 ? totalRaceTime / summary.levels : 0.0;
  summary.framesPerSecond = wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0.0;
  summary.money = tally.moneyEarned();
  summary.interstitialsShown = tally.interstitialsShown();
  summary.rewardedShown = tally.rewardedShown();
  summary.rewardedWatched = tally.rewardedWatched();
  summary.bannersShown = tally.bannersShown();
  summary.unlocked = tally.unlocked();
  std::puts((options.json ? FormatSummaryJson(summary) : FormatSummaryLine(summary)).c_str());
  return 0;
}

}  // namespace app
