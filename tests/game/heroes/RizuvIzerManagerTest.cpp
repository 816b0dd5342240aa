/*
 * Tests how the roster picks the heroes for a level, how it reacts to race events, and how unlock
 * progress survives in the preferences. Most tests create a roster, unlock some positions, and
 * repeat the random choice over many seeds, so they can state what holds for each choice and what
 * only happens sometimes. Chosen heroes are pointers into the roster's vector, and the tests
 * compare them as positions. The last test loads a roster from scene text instead of building it
 * in code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/core/GameEvents.h"
#include "game/heroes/HeroTypes.h"
#include "game/heroes/RizuvIzerManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using rv::LogChannel;

// A roster of `count` heroes of types 0, 1, 2, ... Positions 0 and 1 are unlocked from the start;
// the others need the default two plays.
std::vector<Hero> Roster(int count = 9) {
  std::vector<Hero> heroes(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    heroes[static_cast<std::size_t>(i)].type = static_cast<HeroType>(i);
    // With 0 required plays these heroes count as unlocked although their play counter is still 0.
    if (i < 2) heroes[static_cast<std::size_t>(i)].requiredPlaysToUnlock = 0;
  }
  return heroes;
}

class RizuvIzerManagerTest : public ::testing::Test {
 protected:
  // Creates the roster component with its scene data filled before its creation hook runs.
  RizuvIzerManager& Create(std::vector<Hero> heroes) {
    rv::GameObject& object = w->CreateGameObject("Roster");
    object.SetActive(false);
    auto& roster = object.AddComponent<RizuvIzerManager>();
    roster.heroes = std::move(heroes);
    // Activating the object runs the creation hook, which reads saved progress into the heroes.
    // Heroes assigned after this would miss it.
    object.SetActive(true);
    return roster;
  }

  // Two plays meet the default requirement. Only the counter in memory changes, nothing is written
  // to the preferences.
  static void Unlock(RizuvIzerManager& roster, std::initializer_list<int> positions) {
    for (int p : positions) roster.heroes[static_cast<std::size_t>(p)].currentPlays = 2;
  }

  // Roster positions of the chosen heroes, in choice order.
  static std::vector<int> Chosen(const RizuvIzerManager& roster) {
    std::vector<int> positions;
    for (const Hero* hero : roster.heroesForLevel) {
      // heroesForLevel points into the heroes vector, so subtracting the vector's start gives the
      // position.
      positions.push_back(static_cast<int>(hero - roster.heroes.data()));
    }
    return positions;
  }

  // Chooses with each seed and returns the choices.
  static std::vector<std::vector<int>> ChooseOverSeeds(RizuvIzerManager& roster, Hero* force,
                                                       int seeds = 200) {
    // Reseeding the shared generator before each choice ties it to its seed alone, so a failure
    // can be repeated. The default 200 seeds are there to let outcomes that need luck turn up as
    // well.
    std::vector<std::vector<int>> choices;
    for (int seed = 0; seed < seeds; ++seed) {
      rv::Random::Shared().InitState(static_cast<std::uint32_t>(seed));
      roster.SelectHerosForLevel(force);
      choices.push_back(Chosen(roster));
    }
    return choices;
  }

  static bool Has(const std::vector<int>& choice, int position) {
    return std::find(choice.begin(), choice.end(), position) != choice.end();
  }

  rv::test::TestWorld w;
};

TEST_F(RizuvIzerManagerTest, FreshInstallChoosesExactlyTheFirstTwoHeroes) {
  auto& roster = Create(Roster());
  // Only positions 0 and 1 are unlocked, so no seed may lead to anything else.
  for (const auto& choice : ChooseOverSeeds(roster, nullptr, 20)) {
    EXPECT_EQ(choice, (std::vector<int>{0, 1}));
  }
  w.Tick();  // Start makes the first choice
  EXPECT_EQ(Chosen(roster), (std::vector<int>{0, 1}));
  EXPECT_EQ(w.console.Count(LogChannel::Error), 0);
}

TEST_F(RizuvIzerManagerTest, SecondSlotComesFromPositionsOneEightSevenAndNeverSevenWhenForcing) {
  auto& roster = Create(Roster());
  // The second slot is drawn from positions 1, 8 and 7. Position 1 is unlocked already, so now the
  // three can all be drawn.
  Unlock(roster, {7, 8});
  std::set<int> secondSlots;
  for (const auto& choice : ChooseOverSeeds(roster, nullptr)) {
    ASSERT_GE(choice.size(), 2u);
    EXPECT_EQ(choice[0], 0);
    secondSlots.insert(choice[1]);
    // A set drops duplicates, so equal sizes mean that no hero was chosen twice.
    EXPECT_EQ(std::set<int>(choice.begin(), choice.end()).size(), choice.size());
  }
  EXPECT_EQ(secondSlots, (std::set<int>{1, 7, 8}));

  // Position 7 stays unlocked, yet with a forced hero the second slot may only be 1 or 8.
  Unlock(roster, {4});
  Hero* forced = &roster.heroes[4];
  secondSlots.clear();
  for (const auto& choice : ChooseOverSeeds(roster, forced)) {
    secondSlots.insert(choice[1]);
    EXPECT_TRUE(Has(choice, 4));
  }
  EXPECT_EQ(secondSlots, (std::set<int>{1, 8}));
}

TEST_F(RizuvIzerManagerTest, ForcedHeroTakesThePlaceOfTheFirstCandidate) {
  auto& roster = Create(Roster());
  Unlock(roster, {4, 5});  // F = 4, Y = 5
  int withY = 0;
  for (const auto& choice : ChooseOverSeeds(roster, &roster.heroes[4])) {
    // Positions 7 and 8 are locked, so the second slot is 1, followed by the forced hero 4. Hero 5
    // is then the only candidate left and joins for some seeds but not for others.
    if (choice.size() == 4) {
      EXPECT_EQ(choice, (std::vector<int>{0, 1, 4, 5}));
      ++withY;
    } else {
      EXPECT_EQ(choice, (std::vector<int>{0, 1, 4}));
    }
  }
  // Both results have to occur within the 200 seeds: joining must be neither impossible nor
  // certain.
  EXPECT_GT(withY, 0);
  EXPECT_LT(withY, 200);
}

TEST_F(RizuvIzerManagerTest, ExclusionIsCheckedOnlyFromTheCandidatesSide) {
  std::vector<Hero> heroes = Roster();
  heroes[2].typesToExclude = {static_cast<HeroType>(0)};  // never next to hero 0
  heroes[0].typesToExclude = {static_cast<HeroType>(3)};  // does not keep hero 3 out
  auto& roster = Create(std::move(heroes));
  // Hero 0 is in each choice. Hero 2 excludes it and so never gets in, while hero 3 gets in
  // although hero 0 lists it, because only the candidate's own list counts.
  Unlock(roster, {2, 3});
  for (const auto& choice : ChooseOverSeeds(roster, nullptr)) {
    EXPECT_FALSE(Has(choice, 2));
    EXPECT_TRUE(Has(choice, 3));
  }
}

TEST_F(RizuvIzerManagerTest, ChoosesAtMostFiveDistinctUnlockedHeroes) {
  auto& roster = Create(Roster());
  // Now the nine heroes are all unlocked, so the limit of five is what ends the choice.
  Unlock(roster, {2, 3, 4, 5, 6, 7, 8});
  for (const auto& choice : ChooseOverSeeds(roster, nullptr)) {
    EXPECT_EQ(choice.size(), 5u);
    EXPECT_EQ(std::set<int>(choice.begin(), choice.end()).size(), 5u);
  }
}

TEST_F(RizuvIzerManagerTest, SameSeedGivesTheSameChoice) {
  auto& roster = Create(Roster());
  Unlock(roster, {2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(ChooseOverSeeds(roster, nullptr, 30), ChooseOverSeeds(roster, nullptr, 30));
}

TEST_F(RizuvIzerManagerTest, BadRostersAreReportedWithoutHanging) {
  struct Case {
    const char* name;
    int heroes;
    bool lockPositionOne;
    const char* error;
  };
  // In the first case positions 1, 7 and 8 are all locked, so the second slot has nobody to draw.
  // In the others a position the choice asks for does not exist: 8 with eight heroes, 1 with one
  // hero, and 0 with none.
  const Case cases[] = {
      {"pool without an unlocked hero", 9, true, "No unlocked hero at roster positions 1, 8, 7"},
      {"roster without position 8", 8, false, "hero at index: 8 Not implemented"},
      {"roster of one hero", 1, false, "hero at index: 1 Not implemented"},
      {"empty roster", 0, false, "hero at index: 0 Not implemented"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The console is shared by the cases, so it is emptied to keep an earlier case's error from
    // counting here.
    w.console.Clear();
    std::vector<Hero> heroes = Roster(c.heroes);
    if (c.lockPositionOne) heroes[1].requiredPlaysToUnlock = 2;
    auto& roster = Create(std::move(heroes));
    for (const auto& choice : ChooseOverSeeds(roster, nullptr, 50)) {
      // An empty roster gives an empty choice, and calling front() on that would be undefined. In
      // the other cases hero 0 must still come first despite the error.
      if (c.heroes > 0) {
        EXPECT_EQ(choice.front(), 0);
      }
    }
    EXPECT_GT(w.console.Count(LogChannel::Error, c.error), 0);
  }
}

TEST_F(RizuvIzerManagerTest, PendingCustomTrackHeroIsForcedAfterEveryRace) {
  std::vector<Hero> heroes = Roster();
  heroes[6].useCustomTrack = true;
  auto& roster = Create(std::move(heroes));
  // Hero 6 must be unlocked here: its custom track is pending, so it is forced into the choice
  // made when a race completes.
  Unlock(roster, {2, 3, 4, 5, 6});
  GameEvents::EnterLevelBegin();
  auto raceAndCount = [&] {
    int chosen = 0;
    for (int seed = 0; seed < 100; ++seed) {
      rv::Random::Shared().InitState(static_cast<std::uint32_t>(seed));
      // Completing the level makes the new choice. Level begin then starts the next race, so the
      // following completion ends a running race again.
      GameEvents::EnterLevelComplete(LevelCompleteState::AI_WINS);
      GameEvents::EnterLevelBegin();
      chosen += Has(Chosen(roster), 6) ? 1 : 0;
    }
    return chosen;
  };
  EXPECT_EQ(raceAndCount(), 100);
  roster.heroes[6].completedCustomTrack = true;
  // Uses the same 100 seeds as the first count, so the completed flag is the only thing that makes
  // the difference. Hero 6 now has to be lucky.
  const int afterwards = raceAndCount();
  EXPECT_GT(afterwards, 0);
  EXPECT_LT(afterwards, 100);
}

TEST_F(RizuvIzerManagerTest, NewUnlockForcesTheHeroIn) {
  auto& roster = Create(Roster());
  Unlock(roster, {2, 3, 4, 5, 6});
  for (int seed = 0; seed < 50; ++seed) {
    rv::Random::Shared().InitState(static_cast<std::uint32_t>(seed));
    // The event itself makes a new choice with the given hero forced in and logs one line each
    // time, which gives 50 lines for 50 seeds.
    GameEvents::EnterNewUnlock(roster.heroes[5]);
    EXPECT_TRUE(Has(Chosen(roster), 5));
  }
  EXPECT_EQ(w.console.Count(LogChannel::Info, "Forcing hero"), 50);
}

TEST_F(RizuvIzerManagerTest, LookupsAndLastUnlockedHero) {
  auto& roster = Create(Roster(4));
  EXPECT_EQ(&roster.GetHero(static_cast<HeroType>(2)), &roster.heroes[2]);
  // Four heroes have types 0 to 3, and WONDERWOMAN is not among them. GetHero throws for a missing
  // type, while FindHero returns null.
  EXPECT_THROW(roster.GetHero(HeroType::WONDERWOMAN), std::invalid_argument);
  EXPECT_EQ(roster.FindHero(HeroType::WONDERWOMAN), nullptr);
  EXPECT_EQ(roster.LastUnlockedHero(), &roster.heroes[1]);
  // Position 2 stays locked, so the last unlocked hero is the one at the highest unlocked
  // position, even with a gap before it.
  Unlock(roster, {3});
  EXPECT_EQ(roster.LastUnlockedHero(), &roster.heroes[3]);
  // No counter is above 2, so a requirement of 5 locks the whole roster.
  for (Hero& hero : roster.heroes) hero.requiredPlaysToUnlock = 5;
  EXPECT_EQ(roster.LastUnlockedHero(), nullptr);
  // No unlocked hero and no pending custom track: the choice after a race still works.
  GameEvents::EnterLevelComplete(LevelCompleteState::PLAYER_WINS);
  EXPECT_TRUE(roster.heroesForLevel.empty());
}

TEST_F(RizuvIzerManagerTest, UnlockProgressAndFlagsPersistThroughThePreferences) {
  rv::PlayerPrefs& prefs = w->prefs();
  // Written before the roster exists, because the heroes take their saved values when it is
  // created.
  prefs.SetInt("completed.level.DAZU", 1);
  prefs.SetInt("completed.onboarding.DAZU", 2);  // only exactly 1 reads as true
  {
    auto& roster = Create(Roster(4));
    EXPECT_TRUE(roster.heroes[1].completedCustomTrack);
    EXPECT_FALSE(roster.heroes[1].completedOnboarding);

    // Wins go to the first locked hero. Hero 2 rises from 0 to 1 and then to 2, which unlocks it,
    // so the third win goes to hero 3.
    Hero* counted = roster.CountWinTowardsUnlock();
    ASSERT_EQ(counted, &roster.heroes[2]);
    EXPECT_FALSE(counted->isUnlocked());
    EXPECT_EQ(roster.CountWinTowardsUnlock(), &roster.heroes[2]);
    EXPECT_TRUE(roster.heroes[2].isUnlocked());
    EXPECT_EQ(roster.CountWinTowardsUnlock(), &roster.heroes[3]);

    roster.heroes[2].completedOnboarding = true;
    roster.heroes[2].Save();
    // The tick after Destroy lets the old roster go before a second one is created in the same
    // world.
    w->Destroy(roster.gameObject());
    w.Tick();
  }
  EXPECT_EQ(prefs.GetInt("unlock.AQUAMAN"), 2);
  EXPECT_EQ(prefs.GetInt("completed.onboarding.AQUAMAN"), 1);
  EXPECT_EQ(prefs.GetInt("completed.level.AQUAMAN"), 0);
  // Hero 3 was never saved by the test itself, so this value shows that counting a win stores the
  // progress.
  EXPECT_EQ(prefs.GetInt("unlock.SUPERMAN"), 1);

  auto& reloaded = Create(Roster(4));
  EXPECT_EQ(reloaded.heroes[2].currentPlays, 2);
  EXPECT_TRUE(reloaded.heroes[2].completedOnboarding);
  EXPECT_EQ(reloaded.heroes[3].currentPlays, 1);
  // Hero 3 came back with 1 of its 2 plays and is still locked, so hero 2 is the last unlocked
  // one.
  EXPECT_EQ(reloaded.LastUnlockedHero(), &reloaded.heroes[2]);
}

TEST(HeroTypesTest, SceneDataNamesTypesPowersAndDefaults) {
  rv::TypeRegistry registry;
  RegisterHeroTypes(registry);
  rv::ContentLibrary library(std::filesystem::temp_directory_path(), registry);
  // Powers can be written as one string joined with "|" or as an array of names, and the two
  // heroes use one form each.
  auto result = library.Parse(R"({"object": {"name": "Roster", "components": [
      {"type": "RizuvIzerManager", "fields": {"heroes": [
        {"type": "DAZU", "superPowers": "SMASH|FLY", "typesToExclude": ["THOR", "WASP"]},
        {"type": "WONDERWOMAN", "requiredPlaysToUnlock": 0, "superPowers": ["LASER"]}]}}]}})",
                              "roster.json");
  ASSERT_TRUE(result.ok()) << result.error;
  rv::test::TestWorld w;
  auto& roster = *rv::Instantiate(*w, *result.value).GetComponent<RizuvIzerManager>();
  ASSERT_EQ(roster.heroes.size(), 2u);
  const Hero& dazu = roster.heroes[0];
  EXPECT_EQ(dazu.type, HeroType::DAZU);
  EXPECT_EQ(dazu.superPowers, SuperPower::SMASH | SuperPower::FLY);
  EXPECT_EQ(dazu.typesToExclude, (std::vector<HeroType>{HeroType::THOR, HeroType::WASP}));
  // The values from here to animMovement are not in the scene text, so they are the defaults of
  // Hero.
  EXPECT_FLOAT_EQ(dazu.speed, 1.0f);
  EXPECT_FLOAT_EQ(dazu.flyHeight, 1.2f);
  EXPECT_EQ(dazu.requiredPlaysToUnlock, 2);
  EXPECT_EQ(dazu.animMovement, "Run");
  // One shared power is enough: DAZU can fly but not swim, and the combined question is still
  // answered with yes.
  EXPECT_TRUE(dazu.HasPower(SuperPower::FLY | SuperPower::SWIM));
  EXPECT_FALSE(dazu.HasPower(SuperPower::SWIM));
  EXPECT_TRUE(roster.heroes[1].isUnlocked());
  EXPECT_EQ(RizuvIzerManager::instance.get(), &roster);

  // JUMP is not a known power. One wrong name has to make the whole parse fail, although SMASH
  // beside it is valid.
  auto bad = library.Parse(R"({"object": {"name": "R", "components": [
      {"type": "RizuvIzerManager", "fields": {"heroes": [{"superPowers": "SMASH|JUMP"}]}}]}})",
                           "bad.json");
  EXPECT_FALSE(bad.ok());
}

}  // namespace
}  // namespace game
