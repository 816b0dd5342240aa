/*
 * Plays a set number of levels without a window and reports each one. RunRaces opens one session
 * and loops over it: reach the menu, describe the level, buy upgrades, race, leave through the win
 * or the loss path, print the record. The helpers read the game's singletons as they stand at the
 * call, so the moment of each call decides what is recorded. One tally runs through the whole run,
 * and a level's own figures are differences against a mark taken in the menu. Records go to
 * stdout, while errors and the progress bar go to stderr.
 */
#include "app/RaceRunner.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/CycleTally.h"
#include "app/GameSession.h"
#include "app/LevelCycleDriver.h"
#include "app/LevelRecord.h"
#include "game/core/GameEvents.h"
#include "game/economy/Currencies.h"
#include "game/economy/Money.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/GameManager.h"
#include "game/heroes/HeroType.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/track/RizuvIzerTrackBuilder.h"
#include "platform/engine/Terminal.h"
#include "platform/engine/World.h"
#include "platform/sdks/SimAdNetwork.h"

namespace app {
namespace {

// The portrait phone screen the interface is laid out on.
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;

// Without a roster the list is empty, so a scene lacking one still gets a record.
std::vector<std::string> HeroNames() {
  std::vector<std::string> names;
  if (const auto* roster = game::RizuvIzerManager::instance.get()) {
    for (const game::Hero* hero : roster->heroesForLevel)
      names.push_back(game::HeroTypeName(hero->type));
  }
  return names;
}

// Empty slots in the track are skipped, so the list can be shorter than the track.
std::vector<std::string> SegmentNames() {
  std::vector<std::string> names;
  const game::GameManager* manager = game::GameManager::instance.get();
  if (manager == nullptr || !manager->trackBuilder) return names;
  for (const auto& segment : manager->trackBuilder->track()) {
    if (segment) names.push_back(segment->name());
  }
  return names;
}

// The hero whose fixed first track the level in the menu plays: the last unlocked hero while its
// custom track is pending (the rule the roster and the track builder follow).
std::string CustomTrackHero() {
  auto* roster = game::RizuvIzerManager::instance.get();
  const game::Hero* last = roster != nullptr ? roster->LastUnlockedHero() : nullptr;
  if (last == nullptr || !last->useCustomTrack || last->completedCustomTrack) return "";
  return game::HeroTypeName(last->type);
}

// The price of the cheapest next level among the upgrades of unlocked heroes, if any can rise.
std::optional<double> CheapestUpgrade() {
  const auto* manager = game::UpgradeManager::instance.get();
  auto* roster = game::RizuvIzerManager::instance.get();
  if (manager == nullptr || roster == nullptr) return std::nullopt;
  std::optional<double> cheapest;
  for (const auto& upgrade : manager->upgrades) {
    // A maxLevel of zero or less means no cap: at level 7 with maxLevel 0 the upgrade still
    // counts, while at level 5 with maxLevel 5 it is passed over.
    if (!upgrade || (upgrade->maxLevel > 0 && upgrade->level >= upgrade->maxLevel)) continue;
    const game::Hero* hero = roster->FindHero(upgrade->id);
    if (hero == nullptr || !hero->isUnlocked()) continue;
    const double price = upgrade->GetPrice();
    // The first price is taken whatever it is, so the result stays unset only when no upgrade
    // qualifies.
    if (!cheapest || price < *cheapest) cheapest = price;
  }
  return cheapest;
}

// What the level cycle showed and unlocked between two readings of the tally.
struct TallyMark {
  // A length rather than names: it is also the index of the first hero unlocked after the mark.
  std::size_t unlocked = 0;
  int interstitials = 0;
  int rewardedShown = 0;
  int rewardedWatched = 0;
};

TallyMark MarkOf(const CycleTally& tally) {
  return {tally.unlocked().size(), tally.interstitialsShown(), tally.rewardedShown(),
          tally.rewardedWatched()};
}

// The mark must come from this same tally, earlier on. With 2 unlocked heroes at the mark and 3
// now, only the third is copied; with 4 interstitials then and 6 now, the level gets 2. Money and
// the cheapest upgrade are not differences but the state at the call.
void RecordCycle(const CycleTally& tally, const TallyMark& before, LevelRecord& record) {
  record.money = game::Currencies::money().amount();
  record.cheapestUpgrade = CheapestUpgrade();
  record.unlocked.assign(tally.unlocked().begin() + static_cast<std::ptrdiff_t>(before.unlocked),
                         tally.unlocked().end());
  record.interstitials = tally.interstitialsShown() - before.interstitials;
  record.rewardedShown = tally.rewardedShown() - before.rewardedShown;
  record.rewardedWatched = tally.rewardedWatched() - before.rewardedWatched;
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
  // Reached only by a value outside the three named outcomes.
  return "?";
}

void DrawProgress(int done, int total) {
  constexpr int kWidth = 30;
  // Integer division rounds down: 7 of 20 levels gives 7 * 30 / 20 = 10 marks and 20 blanks. A
  // total of zero shows a full bar instead of dividing by zero.
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  // The precision arguments cut both literals to length, so the literals must be at least kWidth
  // long. The carriage return redraws the bar in place.
  std::fprintf(stderr, "\r[%.*s%.*s] %d/%d levels", filled, "##############################",
               kWidth - filled, "                              ", done, total);
  // Only the finished bar ends its line, so what is printed next starts on a fresh one.
  if (done == total) std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace

int RunRaces(const Options& options, const std::filesystem::path& contentDir) {
  // Saved progress would make two runs with one seed differ: only a given data folder is used.
  GameSessionSettings settings;
  settings.contentDir = contentDir;
  settings.dataDir = options.dataDir;
  settings.deviceFile = options.deviceFile;
  // Without a seed option the run uses 1 rather than the clock, so it can be repeated; the bot is
  // given the same number below.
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
  auto driver = LevelCycleDriver::Headless(world, {kScreenWidth, kScreenHeight});
  driver->AddBot(options.bot, seed);
  // A full-screen advert takes every press until it closes, as on a phone.
  const rv::SimAdNetwork* network = session->adNetwork().get();
  // The lambda holds a bare pointer into the session's services. The driver is declared after the
  // session and so is destroyed before it.
  driver->taps().SetCover([network] { return network->Presentation().has_value(); });

  // The bar's control characters make sense only on a terminal, and JSON runs go without it
  // altogether.
  const bool progress = !options.json && rv::IsTerminal(stderr);
  CycleTally tally;
  RaceSummary summary;
  double totalRaceTime = 0.0;
  const auto wallStart = std::chrono::steady_clock::now();
  for (int index = 0; index < options.levels; ++index) {
    if (!driver->ReachMenu()) {
      std::fprintf(stderr,
                   "rizuvizer: the race scene never reached the menu (is a GameManager in it?)\n");
      return 1;
    }
    LevelRecord record;
    // The level, its heroes and its track are read in the menu, before the race and the screens
    // after it can change them.
    if (const auto* manager = game::GameManager::instance.get()) record.level = manager->level();
    record.heroes = HeroNames();
    record.segments = SegmentNames();
    record.customTrack = CustomTrackHero();
    // Taken before the upgrades are bought, so a rewarded video watched for an upgrade counts
    // towards this level.
    const TallyMark before = MarkOf(tally);
    summary.upgradesBought += driver->BuyUpgrades();
    if (!driver->BeginRace()) {
      std::fprintf(stderr, "rizuvizer: the main screen's start button never began the race\n");
      return 1;
    }
    // Race time is measured on the world's clock; the wall clock serves only for the frame rate in
    // the summary.
    const double raceStart = world.time().time();
    const bool ended = driver->PlayRace();
    // Dereferenced below only when the race ended, so PlayRace may return true only once an
    // outcome is set.
    const std::optional<game::LevelCompleteState> outcome = driver->outcome();
    record.raceTime = world.time().time() - raceStart;
    record.outcome = ended ? OutcomeName(*outcome) : "TIMEOUT";

    ++summary.levels;
    // A timed-out race counts in the mean too: 20, 30 and a timeout at 100 give 150 / 3 = 50.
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
    world.time().SetTimeScale(1.0f);  // a race stopped during an onboarding pause
    const bool won = ended && *outcome == game::LevelCompleteState::PLAYER_WINS;
    if (won && !driver->CollectWin(options.collect)) {
      std::fprintf(stderr, "rizuvizer: the completion screens never returned to the menu\n");
      return 1;
    }
    // A timeout leaves by the loss path as well; the argument tells the driver that the race was
    // stopped rather than lost.
    if (!won && !driver->ReturnAfterLoss(!ended)) {
      std::fprintf(stderr,
                   "rizuvizer: the fail screen's continue button never returned to the menu\n");
      return 1;
    }
    // Read after the completion or fail screens are done, so money collected, heroes claimed and
    // adverts shown there belong to this level.
    RecordCycle(tally, before, record);
    // Clears the bar before the record is printed, as both may share one terminal. Stdout is
    // flushed before the bar is drawn again, which keeps the two in order.
    if (progress) std::fputs("\r\033[K", stderr);
    std::puts((options.json ? FormatLevelJson(record) : FormatLevelLine(record)).c_str());
    std::fflush(stdout);
    if (progress) DrawProgress(index + 1, options.levels);
  }
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  summary.meanRaceTime = summary.levels > 0 ? totalRaceTime / summary.levels : 0.0;
  summary.framesPerSecond =
      wallSeconds > 0 ? static_cast<double>(driver->frames()) / wallSeconds : 0.0;
  // These totals come from the tally itself, not from adding up the level records.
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
