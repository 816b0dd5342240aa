#include "app/RaceRunner.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/ContentTypes.h"
#include "app/FrameworkSession.h"
#include "app/LevelRecord.h"
#include "app/PlayerBot.h"
#include "app/ScreenTaps.h"
#include "app/UnlockBookkeeping.h"
#include "game/flow/GameEvents.h"
#include "game/flow/GameManager.h"
#include "game/flow/RaceContentCheck.h"
#include "game/heroes/HeroType.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/screens/UIActionButton.h"
#include "game/screens/UIFailScreen.h"
#include "game/screens/UIHudScreen.h"
#include "game/screens/UIMainScreen.h"
#include "game/track/RizuvIzerTrackBuilder.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Terminal.h"
#include "platform/engine/World.h"

namespace app {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// A race that has not ended after this many frames (ten minutes at 60 per second) is stopped:
// nothing may hang, not even an onboarding stop that an idle player never answers.
constexpr int kMaxFramesPerRace = 60 * 600;
constexpr const char* kRaceScene = "scenes/race.json";
// A button that cannot be tapped for this long (ten seconds) means broken screens.
constexpr int kMaxFramesForButton = 60 * 10;
// The portrait phone screen the interface is laid out on.
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;

std::vector<std::string> HeroNames() {
  std::vector<std::string> names;
  if (const auto* roster = game::RizuvIzerManager::instance.get()) {
    for (const game::Hero* hero : roster->heroesForLevel) names.push_back(game::HeroTypeName(hero->type));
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
bool TickUntil(rv::World& world, int maxFrames, long long& frames, const std::function<bool()>& done) {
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

// Back to the menu: after a loss with the fail screen's continue button; after a win the runner
// resets itself (there is no completion screen yet), as it does for a scene without a fail
// screen and for a race it stopped, whose HUD and help pointer it also takes away.
bool ReturnToMenu(rv::World& world, ScreenTaps& taps, long long& frames,
                  const std::optional<game::LevelCompleteState>& outcome) {
  const game::UIFailScreen* fail = game::UIFailScreen::instance.get();
  const bool lost = outcome.has_value() && *outcome != game::LevelCompleteState::PLAYER_WINS;
  if (lost && fail != nullptr && fail->continueButton) {
    return PressButton(world, taps, fail->continueButton, frames) &&
           TickUntil(world, kMaxFramesForButton, frames, InMenu);
  }
  if (!outcome.has_value()) {
    if (game::UIHudScreen* hud = game::UIHudScreen::instance.get()) hud->HideInstant();
    game::UIActionButton::HideHelp();
  }
  game::GameEvents::EnterReset();
  return true;
}

}  // namespace

int RunRaces(const Options& options, const std::filesystem::path& contentDir) {
  rv::TypeRegistry& registry = rv::TypeRegistry::Global();
  RegisterContentTypes(registry);
  rv::ContentLibrary library(contentDir, registry);
  auto scene = library.Load(kRaceScene);
  if (!scene.ok()) {
    std::fprintf(stderr, "rizuvizer: %s\n", scene.error.c_str());
    return 1;
  }

  // Saved progress would make two runs with one seed differ: only a given data folder is used.
  rv::WorldOptions worldOptions;
  if (!options.dataDir.empty()) {
    worldOptions.prefs = rv::PlayerPrefs::OpenFile(options.dataDir / rv::PlayerPrefs::kFileName);
  }
  rv::World world(std::move(worldOptions));
  FrameworkSession framework(
      options.dataDir.empty() ? rv::PlayerPrefs::DefaultDataDir() : options.dataDir, contentDir,
      true);
  ConfigureWorld(world);
  const std::uint32_t seed = options.seed.value_or(1);
  rv::Random::Shared().InitState(seed);
  rv::InstantiateAll(world, *scene.value);
  if (auto broken = game::RaceContentCheck::Check(world, kRaceScene)) {
    std::fprintf(stderr, "rizuvizer: %s\n", broken->c_str());
    return 1;
  }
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
  UnlockBookkeeping unlocks;
  RaceSummary summary;
  double totalRaceTime = 0.0;
  long long frames = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  for (int index = 0; index < options.levels; ++index) {
    auto inMenu = [] { return game::GameEvents::gameState == game::GameState::MENU; };
    if (!TickUntil(world, 60, frames, inMenu)) {
      std::fprintf(stderr, "rizuvizer: the race scene never reached the menu (is a GameManager in it?)\n");
      return 1;
    }
    LevelRecord record;
    if (const auto* manager = game::GameManager::instance.get()) record.level = manager->level();
    record.heroes = HeroNames();
    record.segments = SegmentNames();
    outcome.reset();
    unlocks.OnRaceStart();
    if (!BeginRace(world, taps, frames)) {
      std::fprintf(stderr, "rizuvizer: the main screen's start button never began the race\n");
      return 1;
    }
    raceStart = world.time().time();
    const bool ended = TickUntil(world, kMaxFramesPerRace, frames, [&] { return outcome.has_value(); });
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
    // A race the runner stopped counts as not won.
    unlocks.OnRaceEnd(ended ? *outcome : game::LevelCompleteState::AI_WINS);
    if (!ReturnToMenu(world, taps, frames, ended ? outcome : std::nullopt)) {
      std::fprintf(stderr,
                   "rizuvizer: the fail screen's continue button never returned to the menu\n");
      return 1;
    }
  }
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  summary.meanRaceTime = summary.levels > 0 ? totalRaceTime / summary.levels : 0.0;
  summary.framesPerSecond = wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0.0;
  std::puts((options.json ? FormatSummaryJson(summary) : FormatSummaryLine(summary)).c_str());
  return 0;
}

}  // namespace app
