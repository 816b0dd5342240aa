/*
 * Drives the level loop from its first frame through repeated resets and checks the track, the
 * racers, the saved level, the sounds and the progress bar. CreateScene wires up the objects
 * without running a frame, the first Tick starts the loop, and PlayAndReset sends one race through
 * the static game events and runs the frame that rebuilds the level. A subscription to
 * onPlayerSpawned takes a snapshot inside the event, so tests can check what was ready at that
 * moment and not just the final state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <limits>
#include <string>
#include <vector>

#include "game/core/GameEvents.h"
#include "game/core/LevelCounter.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameResetDestroyer.h"
#include "game/flow/LevelProgress.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/racers/AICharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "game/track/RizuvIzerTrackBuilder.h"
#include "game/track/TrackTypes.h"
#include "platform/engine/RecordingSoundPlayer.h"
#include "platform/engine/Template.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using rv::LogChannel;

// The racers the level loop created last, as scene objects.
rv::Ref<rv::GameObject> Player() {
  // With no player registered the result is an empty reference, so a test that dereferences it
  // must first run a frame that spawns one.
  const PlayerCharacter* player = PlayerCharacter::instance.get();
  return player != nullptr ? rv::Ref<rv::GameObject>(player->gameObject()) : nullptr;
}
std::vector<rv::Ref<rv::GameObject>> AIRacers() {
  std::vector<rv::Ref<rv::GameObject>> racers;
  for (const rv::Ref<AICharacter>& racer : AICharacter::objects) {
    // Entries whose racer is gone are skipped, so the size of the result counts live racers.
    if (racer) racers.emplace_back(racer->gameObject());
  }
  return racers;
}

class GameManagerTest : public ::testing::Test {
 protected:
  GameManagerTest() : library(std::filesystem::temp_directory_path(), registry) {
    RegisterTrackTypes(registry);
    registry.Component<PlayerCharacter>("PlayerCharacter");
    registry.Component<AICharacter>("AICharacter");
    // The handler reads the builder, so CreateScene must have run before anything spawns a player.
    spawned = GameEvents::onPlayerSpawned.Subscribe([this](rv::Ref<rv::GameObject> player) {
      spawns.push_back({player, builder->track().size(), Player() == player, AIRacers().size()});
    });
  }

  // Components and children are pasted in as raw JSON, so callers must pass valid arrays. A parse
  // failure is recorded without stopping the test, and the result's value is returned either way.
  rv::TemplateRef Parse(const std::string& name, const std::string& components,
                        const std::string& children = "[]") {
    auto result = library.Parse(R"({"object": {"name": ")" + name + R"(", "components": )" +
                                    components + R"(, "children": )" + children + "}}",
                                name + ".json");
    EXPECT_TRUE(result.ok()) << result.error;
    return result.value;
  }
  // Start and end points lie 10 units apart along x. The progress test relies on that length.
  rv::TemplateRef Segment(const std::string& name) {
    return Parse(
        name,
        R"([{"type": "SimpleTrackSegment", "fields": {"startPoint": "./S", "endPoint": "./E"}}])",
        R"([{"name": "S"}, {"name": "E", "position": [10, 0, 0]}])");
  }

  // Roster, builder and level loop in that order (the roster's Start must come first), plus the
  // level-progress bar. Nothing runs a frame yet.
  void CreateScene(std::vector<Hero> heroes) {
    rv::GameObject& rosterObject = w->CreateGameObject("Roster");
    // The roster is kept inactive until its heroes are filled in, so it does not become active
    // with an empty list.
    rosterObject.SetActive(false);
    roster = &rosterObject.AddComponent<RizuvIzerManager>();
    roster->heroes = std::move(heroes);
    rosterObject.SetActive(true);

    builder = &w->CreateGameObject("Track").AddComponent<RizuvIzerTrackBuilder>();
    // Starting away from the origin lets the position checks tell whether racers are placed
    // relative to the track.
    builder->transform().SetPosition({2, 0, 0});
    builder->startSegment = Segment("Start");
    builder->endSegment = Segment("End");

    manager = &w->CreateGameObject("Level").AddComponent<GameManager>();
    manager->trackBuilder = builder;
    manager->heroManager = roster;
    manager->playerTemplate = Parse("Player", R"([{"type": "PlayerCharacter"}])");
    manager->aiTemplate = Parse("AI", R"([{"type": "AICharacter"}])");

    progress = &w->CreateGameObject("Progress").AddComponent<LevelProgress>();
  }

  // Nine heroes; positions 0 and 1 unlocked from the start, every hero with two segments.
  std::vector<Hero> Roster() {
    std::vector<Hero> heroes(9);
    const std::vector<rv::TemplateRef> middles = {Segment("A"), Segment("B")};
    for (std::size_t i = 0; i < heroes.size(); ++i) {
      // Types 0 to 8 are given out in list order, so a hero's type number is also its position,
      // which the GetHero checks use.
      heroes[i].type = static_cast<HeroType>(i);
      heroes[i].requiredPlaysToUnlock = i < 2 ? 0 : 2;
      heroes[i].trackSegments = middles;
    }
    return heroes;
  }

  // Ends the race with `outcome` and runs the reset frame.
  void PlayAndReset(LevelCompleteState outcome) {
    GameEvents::EnterLevelBegin();
    GameEvents::EnterLevelComplete(outcome);
    GameEvents::EnterReset();
    w.Tick();
  }

  // State seen inside onPlayerSpawned: the player passed along, the number of track pieces,
  // whether that player was already the registered one, and the number of live AI racers.
  struct Spawn {
    rv::Ref<rv::GameObject> player;
    std::size_t trackPieces;
    bool playerRegistered;
    std::size_t aiRacers;
  };

  // Declared before the library because members are initialised in declaration order and the
  // library's constructor takes the registry.
  rv::TypeRegistry registry;
  rv::ContentLibrary library;
  rv::test::TestWorld w;
  RizuvIzerManager* roster = nullptr;
  RizuvIzerTrackBuilder* builder = nullptr;
  GameManager* manager = nullptr;
  LevelProgress* progress = nullptr;
  std::vector<Spawn> spawns;
  // Declared last and therefore destroyed first, before the list and the world that its handler
  // uses.
  rv::Subscription spawned;
};

TEST_F(GameManagerTest, FirstFrameBuildsTheTrackThenSpawnsBothRacers) {
  CreateScene(Roster());
  w.Tick();
  EXPECT_EQ(GameEvents::gameState, GameState::MENU);
  EXPECT_EQ(GameManager::instance.get(), manager);
  ASSERT_EQ(spawns.size(), 1u);
  // onPlayerSpawned comes last: the track is built and both new racers are registered.
  EXPECT_EQ(spawns[0].trackPieces, 5u);
  EXPECT_TRUE(spawns[0].playerRegistered);
  EXPECT_EQ(spawns[0].aiRacers, 1u);

  rv::GameObject& player = *Player();
  rv::GameObject& ai = *AIRacers().at(0);
  // Both racers take their x of 2 from the builder and stand one unit to either side of the centre
  // line.
  EXPECT_EQ(player.transform().position(), glm::vec3(2, 0, -1));
  EXPECT_EQ(ai.transform().position(), glm::vec3(2, 0, 1));
  for (rv::GameObject* racer : {&player, &ai}) {
    EXPECT_LT(glm::distance(racer->transform().forward(), glm::vec3(-1, 0, 0)), 1e-5f);
  }
  // The last unlocked hero (position 1) has not finished its onboarding.
  EXPECT_TRUE(manager->isOnboarding);
  EXPECT_EQ(GameManager::lastUnlockedHero(), &roster->heroes[1]);
  EXPECT_EQ(GameManager::GetHero(static_cast<HeroType>(8)), &roster->heroes[8]);
  // This type is not among the nine in the roster, and the lookup answers null instead of falling
  // back to another hero.
  EXPECT_EQ(GameManager::GetHero(HeroType::WONDERWOMAN), nullptr);
  EXPECT_EQ(w.console.Count(LogChannel::Error), 0);
}

TEST_F(GameManagerTest, ResetReplacesTrackAndRacers) {
  CreateScene(Roster());
  w.Tick();
  // These references turn false once their objects are destroyed, which lets the test tell
  // replaced racers from reused ones.
  const rv::Ref<rv::GameObject> oldPlayer = Player();
  const rv::Ref<rv::GameObject> oldAI = AIRacers().at(0);
  // A copy of the list, because the builder holds new pieces after the reset.
  const std::vector<rv::Ref<rv::GameObject>> oldTrack = builder->track();

  PlayAndReset(LevelCompleteState::AI_WINS);
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_FALSE(oldPlayer);
  EXPECT_FALSE(oldAI);
  for (const auto& piece : oldTrack) EXPECT_FALSE(piece);
  EXPECT_EQ(builder->track().size(), 5u);
  // The size alone could be met by dead references, so the first piece is also checked to be
  // alive.
  EXPECT_TRUE(builder->track().front());
  EXPECT_EQ(Player(), spawns[1].player);
  EXPECT_TRUE(spawns[1].player);
  EXPECT_EQ(AIRacers().size(), 1u);
}

TEST_F(GameManagerTest, LevelCounterRisesOnlyWhenThePlayerWins) {
  CreateScene(Roster());
  w.Tick();
  EXPECT_EQ(manager->level(), 0);
  EXPECT_EQ(progress->startLevelText, "0");
  EXPECT_EQ(progress->nextLevelText, "1");
  struct Step {
    LevelCompleteState outcome;
    int level;
  };
  // Each row gives an outcome and the level expected after it. The two lost races in the middle
  // must leave the level at 1, and the second win then takes it to 2.
  const Step steps[] = {{LevelCompleteState::PLAYER_WINS, 1},
                        {LevelCompleteState::AI_WINS, 1},
                        {LevelCompleteState::PLAYER_DIED, 1},
                        {LevelCompleteState::PLAYER_WINS, 2}};
  for (const Step& step : steps) {
    PlayAndReset(step.outcome);
    EXPECT_EQ(w->prefs().GetInt("Level"), step.level);
    EXPECT_EQ(progress->startLevelText, std::to_string(step.level));
    EXPECT_EQ(progress->nextLevelText, std::to_string(step.level + 1));
  }
  // One spawn from the first frame and one from each of the four resets.
  EXPECT_EQ(spawns.size(), 5u);
}

TEST_F(GameManagerTest, AWinSoundsAFanfareAndEveryOtherEndingFallingTones) {
  // Ownership of the player moves into the call, so the returned reference is kept for reading the
  // recorded sounds. The cast relies on that reference being the player just passed in.
  auto& sounds = static_cast<rv::RecordingSoundPlayer&>(
      rv::InstallSoundPlayer(*w, std::make_unique<rv::RecordingSoundPlayer>()));
  CreateScene(Roster());
  w.Tick();
  for (LevelCompleteState outcome : {LevelCompleteState::PLAYER_WINS, LevelCompleteState::AI_WINS,
                                     LevelCompleteState::PLAYER_DIED}) {
    PlayAndReset(outcome);
  }
  std::vector<rv::SoundShape> shapes;
  for (const rv::PlayedSound& sound : sounds.played()) shapes.push_back(sound.shape);
  // The whole list is compared, so an extra sound at a spawn or a reset would fail as well as a
  // wrong one.
  EXPECT_EQ(shapes,
            (std::vector<rv::SoundShape>{rv::SoundShape::Fanfare, rv::SoundShape::FallingTones,
                                         rv::SoundShape::FallingTones}));
}

// A stored counter out of range (a damaged or edited store) is clamped once, with one warning;
// the counter never wraps past the top.
TEST_F(GameManagerTest, StoredLevelOutOfRangeIsClampedWithOneWarning) {
  struct Case {
    int stored;
    int read;
    int afterWin;
  };
  // For example, a stored -5 reads as 0 and becomes 1 after a win, while the largest int reads as
  // kMax and stays there after a win.
  const Case cases[] = {{41, 41, 42},
                        {std::numeric_limits<int>::max(), LevelCounter::kMax, LevelCounter::kMax},
                        {LevelCounter::kMax, LevelCounter::kMax, LevelCounter::kMax},
                        {std::numeric_limits<int>::min(), 0, 1},
                        {-5, 0, 1}};
  CreateScene(Roster());
  w.Tick();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Clears warnings from the previous case, so the count below belongs to this one.
    w.console.Clear();
    w->prefs().SetInt("Level", c.stored);
    EXPECT_EQ(manager->level(), c.read);
    // The second read must not warn again. The store holds the clamped value by now, as the next
    // check confirms.
    EXPECT_EQ(manager->level(), c.read);
    EXPECT_EQ(w->prefs().GetInt("Level"), c.read);
    EXPECT_EQ(w.console.Count(LogChannel::Warning, "out of range"), c.stored == c.read ? 0 : 1);
    PlayAndReset(LevelCompleteState::PLAYER_WINS);
    EXPECT_EQ(manager->level(), c.afterWin);
    // Widened before adding one, so the expected text cannot overflow an int however large kMax
    // is.
    EXPECT_EQ(progress->nextLevelText, std::to_string(static_cast<long long>(c.afterWin) + 1));
  }
}

TEST_F(GameManagerTest, ProgressBarFollowsThePlayerAlongTheTrack) {
  CreateScene(Roster());
  w.Tick();
  // Start at x 2; the end segment begins after four pieces of 10.
  Player()->transform().SetPosition({22, 0, -1});
  w.Tick();
  // The bar measures from the start at x 2 to the end segment at x 42, so x 22 gives (22 - 2) / 40
  // = 0.5.
  EXPECT_FLOAT_EQ(progress->sliderValue, 0.5f);
  EXPECT_FLOAT_EQ(manager->playerProgress(), 0.5f);
}

TEST_F(GameManagerTest, PendingCustomTrackIsPlayedWholeOnce) {
  std::vector<Hero> heroes = Roster();
  heroes[1].useCustomTrack = true;
  // Four custom segments plus start and end make six pieces, one more than an ordinary track, so
  // the piece count shows which kind was built.
  heroes[1].customTrack = {Segment("X"), Segment("Y"), Segment("Z"), Segment("W")};
  CreateScene(std::move(heroes));
  w.Tick();
  EXPECT_EQ(spawns.back().trackPieces, 6u);

  // The flags are set by hand in place of playing the custom track and the onboarding. The next
  // build must then return to five pieces and leave onboarding off.
  roster->heroes[1].completedCustomTrack = true;
  roster->heroes[1].completedOnboarding = true;
  PlayAndReset(LevelCompleteState::PLAYER_DIED);
  EXPECT_EQ(spawns.back().trackPieces, 5u);
  EXPECT_FALSE(manager->isOnboarding);
}

TEST_F(GameManagerTest, ResetWithoutAnUnlockedHeroDoesNotCrash) {
  std::vector<Hero> heroes = Roster();
  // Every hero now needs three plays and none have been made, so no hero is unlocked on the first
  // frame.
  for (Hero& hero : heroes) hero.requiredPlaysToUnlock = 3;
  CreateScene(std::move(heroes));
  w.Tick();
  EXPECT_EQ(GameManager::lastUnlockedHero(), nullptr);
  EXPECT_FALSE(manager->isOnboarding);
  ASSERT_EQ(spawns.size(), 1u);
  // The loop still spawns a player without a hero; the missing hero shows up as a logged error
  // instead.
  EXPECT_TRUE(spawns[0].player);
  EXPECT_GT(w.console.Count(LogChannel::Error, "No hero of the roster is unlocked"), 0);
}

TEST_F(GameManagerTest, ResetDestroyerRemovesItsObjectAtTheNextReset) {
  CreateScene(Roster());
  w.Tick();
  rv::GameObject& marker = w->CreateGameObject("Marker");
  marker.AddComponent<GameResetDestroyer>();
  const rv::Ref<rv::GameObject> handle = marker;
  // Counted after the marker has been added, so its own subscription is included. One fewer after
  // the reset shows that destroying the marker also ended its subscription.
  const std::size_t subscribers = GameEvents::onReset.subscriberCount();
  PlayAndReset(LevelCompleteState::PLAYER_WINS);
  EXPECT_FALSE(handle);
  EXPECT_EQ(GameEvents::onReset.subscriberCount(), subscribers - 1);
}

}  // namespace
}  // namespace game
