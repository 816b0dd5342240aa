/*
 * Exercises hero upgrades end to end: price and effect formulas, the saved level, the visibility
 * of their widgets, and building them from scene JSON. The fixture switches an object off, adds a
 * component, fills in its fields and switches it on again, so the creation hook sees finished
 * data. A frame tick then runs the first-frame work that decides which widgets show, and unlock
 * events can change that later. Levels are held in the world's preferences under one key per hero,
 * so a test that wants a saved level must write it before the upgrade is created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/core/GameEvents.h"
#include "game/economy/EconomyTypes.h"
#include "game/economy/NumberFormat.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "game/heroes/HeroTypes.h"
#include "game/heroes/RizuvIzerManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using rv::LogChannel;

// Counts what the upgrade asks of its widget.
class RecordingWidget final : public UpgradeWidget {
 public:
  void Init(Upgrade& upgrade) override {
    ++inits;
    bound = &upgrade;
  }
  void Refresh() override { ++refreshes; }

  int inits = 0;
  int refreshes = 0;
  // Stays null until Init runs, which lets a test tell a widget that was never set up from one
  // bound to the wrong upgrade.
  Upgrade* bound = nullptr;
};

class UpgradeTest : public ::testing::Test {
 protected:
  // The current number format is process-wide, so a test that swaps the separators would otherwise
  // change the expected strings of the tests after it.
  ~UpgradeTest() override { NumberFormat::SetCurrent(NumberFormat::Invariant()); }

  // Heroes of types 0 to 8; the first two are unlocked, the others need two plays.
  RizuvIzerManager& CreateRoster() {
    rv::GameObject& object = w->CreateGameObject("Roster");
    // Keeps the component's creation hook from running until all nine heroes are filled in; on an
    // active object it would see an empty roster.
    object.SetActive(false);
    auto& roster = object.AddComponent<RizuvIzerManager>();
    roster.heroes.resize(9);
    for (int i = 0; i < 9; ++i) {
      Hero& hero = roster.heroes[static_cast<std::size_t>(i)];
      hero.type = static_cast<HeroType>(i);
      hero.requiredPlaysToUnlock = i < 2 ? 0 : 2;
    }
    object.SetActive(true);
    return roster;
  }

  // An upgrade with its scene data set by `configure` before its creation hook runs.
  Upgrade& CreateUpgrade(HeroType id, const std::function<void(Upgrade&)>& configure = {}) {
    rv::GameObject& object = w->CreateGameObject("Upgrade." + HeroTypeName(id));
    object.SetActive(false);
    auto& upgrade = object.AddComponent<Upgrade>();
    upgrade.id = id;
    if (configure) configure(upgrade);
    object.SetActive(true);
    return upgrade;
  }

  // An upgrade whose widget sits on an object of its own, as in the main screen.
  RecordingWidget& CreateWithWidget(HeroType id) {
    // The upgrade hides its widget by deactivating the widget's object. If both shared an object,
    // hiding the widget would switch off the upgrade too.
    auto& widget = w->CreateGameObject("UI." + HeroTypeName(id)).AddComponent<RecordingWidget>();
    CreateUpgrade(id, [&](Upgrade& upgrade) { upgrade.uiElement = widget; });
    return widget;
  }

  rv::test::TestWorld w;
};

// Price is baseCost * baseExpo^level + linearIncrease * level. The defaults give 100 * 1.5^level,
// so level 3 costs 337.5. At level 20 the exact product is about 332525.673, and 332525.6875 is
// the nearest single-precision value, so this row fails if the calculation moves to double.
TEST_F(UpgradeTest, PricesFollowTheCurveInSinglePrecision) {
  struct Case {
    int level;
    double cost;
  };
  Upgrade& defaults = CreateUpgrade(HeroType::FLASH);
  for (const Case& c : std::vector<Case>{
           {0, 100}, {1, 150}, {2, 225}, {3, 337.5}, {4, 506.25}, {20, 332525.6875}}) {
    defaults.level = c.level;
    EXPECT_EQ(defaults.GetCost(), c.cost) << "level " << c.level;
  }
  // With these values level 3 costs 50 * 8 + 10 * 3 = 430, while level 0 has neither growth nor a
  // linear part and costs the plain 50.
  Upgrade& tuned = CreateUpgrade(HeroType::DAZU, [](Upgrade& u) {
    u.baseCost = 50;
    u.baseExpo = 2.0f;
    u.linearIncrease = 10.0f;
  });
  for (const Case& c : std::vector<Case>{{0, 50}, {1, 110}, {3, 430}}) {
    tuned.level = c.level;
    EXPECT_EQ(tuned.GetCost(), c.cost) << "level " << c.level;
  }
}

// The text is built from level + levelBoost, not from the bought level alone. A sum of zero gives
// an empty string, whether it comes from 0 + 0 or from -1 + 1, and a boost of 1 on level 0 reads
// the same as a bought level 1.
TEST_F(UpgradeTest, EffectTextShowsTheBoostedLevel) {
  struct Case {
    int level;
    int levelBoost;
    const char* text;
  };
  Upgrade& upgrade = CreateUpgrade(HeroType::FLASH);
  for (const Case& c : std::vector<Case>{
           {0, 0, ""}, {1, 0, "+100%"}, {2, 0, "+200%"}, {0, 1, "+100%"}, {-1, 1, ""}}) {
    upgrade.level = c.level;
    upgrade.levelBoost = c.levelBoost;
    EXPECT_EQ(upgrade.GetAffectString(), c.text) << c.level << " + " << c.levelBoost;
  }
  Upgrade& speed = CreateUpgrade(HeroType::DAZU, [](Upgrade& u) {
    u.affectPrefix = "x";
    u.affectSuffix = "";
    u.baseAffect = 1.0f;
    u.affectMultiplier = 0.1f;
  });
  // 1 + 0.1 * 3 = 1.3, a value single precision can't hold exactly; the unrounded float would show
  // extra digits in the text.
  speed.level = 3;
  EXPECT_FLOAT_EQ(speed.GetAffect(), 1.3f);
  EXPECT_EQ(speed.GetAffectString(), "x1.3") << "seven digits hide the float's error";
  // Swaps the separators, so the same value must now print with a decimal comma.
  NumberFormat::SetCurrent(NumberFormat{",", "."});
  EXPECT_EQ(speed.GetAffectString(), "x1,3");
}

// A purchase is taken whole or refused whole: level 2 plus 2 with a maximum of 3 is rejected, not
// cut down to 3. A maximum of 0 or below means no limit, yet adding 1 to the largest int is still
// refused, so the level can't wrap around to a negative number. A refusal must leave the level,
// the saved value, the event and the widget untouched.
TEST_F(UpgradeTest, AddProgressRespectsMaxLevel) {
  struct Case {
    int maxLevel;
    int level;
    int amount;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {3, 3, 1, false},   {3, 2, 2, false},  {3, 2, 1, true},           {3, 0, 3, true},
      {-1, 100, 1, true}, {0, 100, 5, true}, {0, 2147483647, 1, false},
  };
  auto& widget = w->CreateGameObject("UI").AddComponent<RecordingWidget>();
  Upgrade& upgrade = CreateUpgrade(HeroType::THOR, [&](Upgrade& u) { u.uiElement = widget; });
  int raised = 0;
  auto subscription = upgrade.onBuyUpgrade.Subscribe([&] { ++raised; });
  for (const Case& c : cases) {
    upgrade.maxLevel = c.maxLevel;
    upgrade.level = c.level;
    // Brings the saved value in line with this row's starting level; without it a refused row
    // would be compared with what the previous row left behind.
    upgrade.Save();
    raised = 0;
    widget.refreshes = 0;
    const int expected = c.accepted ? c.level + c.amount : c.level;
    EXPECT_EQ(upgrade.AddProgress(c.amount), c.accepted)
        << c.maxLevel << ": " << c.level << " + " << c.amount;
    EXPECT_EQ(upgrade.level, expected);
    EXPECT_EQ(w->prefs().GetInt("upgrade.THOR"), expected);
    EXPECT_EQ(raised, c.accepted ? 1 : 0);
    EXPECT_EQ(widget.refreshes, c.accepted ? 1 : 0);
  }
}

// Follows the level both ways: creation and Refresh read it from the preferences, AddProgress and
// ResetUpgrade write it back.
TEST_F(UpgradeTest, LevelLivesUnderTheHerosKey) {
  EXPECT_EQ(CreateUpgrade(HeroType::FLASH).level, 0) << "a fresh install starts at level 0";
  w->prefs().SetInt("upgrade.THOR", 4);
  Upgrade& upgrade = CreateUpgrade(HeroType::THOR);
  EXPECT_EQ(upgrade.level, 4);
  upgrade.AddProgress(1);
  EXPECT_EQ(w->prefs().GetInt("upgrade.THOR"), 5);
  // Changes the saved value behind the upgrade's back, so the 9 can only come from Refresh reading
  // it again, not from the 5 held in memory.
  w->prefs().SetInt("upgrade.THOR", 9);
  upgrade.Refresh();
  EXPECT_EQ(upgrade.level, 9);

  int raised = 0;
  auto subscription = upgrade.onBuyUpgrade.Subscribe([&] { ++raised; });
  // A reset raises the purchase event too, so listeners to onBuyUpgrade must expect the level to
  // drop as well as rise.
  upgrade.ResetUpgrade();
  EXPECT_EQ(upgrade.level, 0);
  EXPECT_EQ(w->prefs().GetInt("upgrade.THOR"), 0);
  EXPECT_EQ(raised, 1);
}

TEST_F(UpgradeTest, OnlyUnlockedHerosWidgetsShowAndAnUnlockShowsItsOwn) {
  RizuvIzerManager& roster = CreateRoster();
  RecordingWidget& unlocked = CreateWithWidget(HeroType::FLASH);
  RecordingWidget& next = CreateWithWidget(HeroType::AQUAMAN);
  RecordingWidget& later = CreateWithWidget(HeroType::SUPERMAN);
  // Visibility is settled in the first frame, so nothing about the widgets can be checked before
  // this tick.
  w.Tick();

  EXPECT_TRUE(unlocked.gameObject().activeSelf());
  EXPECT_EQ(unlocked.inits, 1);
  ASSERT_NE(unlocked.bound, nullptr);
  EXPECT_EQ(unlocked.bound->id, HeroType::FLASH);
  EXPECT_FALSE(next.gameObject().activeSelf());
  EXPECT_FALSE(later.gameObject().activeSelf());
  EXPECT_EQ(next.inits + later.inits, 0);
  EXPECT_EQ(next.refreshes, 1) << "a hidden widget is refreshed all the same";

  Hero& aquaman = roster.GetHero(HeroType::AQUAMAN);
  // The plays must reach the requirement before the event is raised, so that the hero already
  // counts as unlocked when the upgrade handles it.
  aquaman.currentPlays = aquaman.requiredPlaysToUnlock;
  GameEvents::EnterNewUnlock(aquaman);

  EXPECT_TRUE(next.gameObject().activeSelf());
  EXPECT_EQ(next.inits, 1);
  EXPECT_FALSE(later.gameObject().activeSelf());
  EXPECT_EQ(later.inits, 0);
  EXPECT_EQ(unlocked.inits, 1) << "another hero's unlock leaves this upgrade alone";
  EXPECT_EQ(w.console.Count(LogChannel::Error), 0);
}

// The roster must exist here: the single error is about a hero missing from it, and it appears in
// the first frame, not at creation.
TEST_F(UpgradeTest, AnUpgradeForAHeroOutsideTheRosterFailsAtItsFirstFrame) {
  CreateRoster();
  CreateUpgrade(HeroType::WONDERWOMAN);
  w.Tick();
  EXPECT_EQ(w.console.Count(LogChannel::Error, "WONDERWOMAN"), 1);
}

TEST_F(UpgradeTest, ADestroyedUpgradeNoLongerFollowsUnlocks) {
  RizuvIzerManager& roster = CreateRoster();
  RecordingWidget& widget = CreateWithWidget(HeroType::AQUAMAN);
  w.Tick();
  // Only the upgrade's object goes. The widget lives on another object, so its counter can still
  // be read after the unlock below.
  w->Destroy(*w->Find("Upgrade.AQUAMAN"));
  w.Tick();
  Hero& aquaman = roster.GetHero(HeroType::AQUAMAN);
  aquaman.currentPlays = aquaman.requiredPlaysToUnlock;
  GameEvents::EnterNewUnlock(aquaman);
  EXPECT_EQ(widget.inits, 0);
}

TEST_F(UpgradeTest, SceneDataBuildsTheManagerAndItsUpgrades) {
  rv::TypeRegistry registry;
  RegisterHeroTypes(registry);
  RegisterEconomyTypes(registry);
  registry.Component<RecordingWidget>("RecordingWidget");
  rv::ContentLibrary library(std::filesystem::temp_directory_path(), registry);
  // References such as "./Thor" and "./UI" are resolved from the object that holds the component.
  // Flash is deliberately left out of the manager's list and sets nothing but its id, which leaves
  // it to show both AutoFill and the default field values.
  auto result = library.Parse(R"({"object": {"name": "Upgrades",
    "components": [{"type": "UpgradeManager",
                    "fields": {"upgrades": ["./Thor"], "showUpgradeMinimumLevel": 3}}],
    "children": [
      {"name": "Thor", "components": [{"type": "Upgrade", "fields": {
          "uiElement": "./UI", "id": "THOR", "displayName": "Thunder", "color": "#FF0000",
          "affectPrefix": "x", "affectSuffix": "", "baseAffect": 1, "affectMultiplier": 0.5,
          "maxLevel": 5, "baseCost": 50, "baseExpo": 2, "linearIncrease": 10,
          "rvBehaviour": "RV_EVERY_X_LEVELS", "rvMinLevel": 2, "rvFrequency": -1,
          "levelBoost": 1}}],
       "children": [{"name": "UI", "components": [{"type": "RecordingWidget"}]}]},
      {"name": "Flash", "components": [{"type": "Upgrade", "fields": {"id": "FLASH"}}]}]}})",
                              "upgrades.json");
  ASSERT_TRUE(result.ok()) << result.error;
  // Must come before Instantiate, because the level is read while the upgrade is being created.
  w->prefs().SetInt("upgrade.THOR", 2);
  rv::GameObject& root = rv::Instantiate(*w, *result.value);

  auto* manager = root.GetComponent<UpgradeManager>();
  ASSERT_EQ(UpgradeManager::instance.get(), manager);
  EXPECT_EQ(manager->showUpgradeMinimumLevel, 3);
  Upgrade* thor = UpgradeManager::Get(HeroType::THOR);
  ASSERT_NE(thor, nullptr);
  EXPECT_EQ(thor->displayName, "Thunder");
  // The colour string has no alpha part, so alpha comes out as 1.
  EXPECT_EQ(thor->color, (rv::Color{1, 0, 0, 1}));
  EXPECT_EQ(thor->rvBehaviour, Upgrade::RVBehaviour::RV_EVERY_X_LEVELS);
  EXPECT_EQ(thor->rvMinLevel, 2);
  EXPECT_EQ(thor->rvFrequency, -1);
  EXPECT_EQ(thor->maxLevel, 5);
  EXPECT_EQ(thor->level, 2);
  // 50 * 2^2 + 10 * 2 = 220: the price uses the bought level 2. The boost counts for the effect
  // only, where 1 + 0.5 * (2 + 1) gives the 2.5 below.
  EXPECT_EQ(thor->GetCost(), 220);
  EXPECT_EQ(thor->GetAffectString(), "x2.5");
  ASSERT_TRUE(thor->uiElement);
  EXPECT_EQ(thor->uiElement->gameObject().name(), "UI");

  EXPECT_EQ(UpgradeManager::Get(HeroType::FLASH), nullptr) << "not listed in the scene data";
  // Adds the unlisted child upgrade behind the listed one. A size of 2 also shows that Thor isn't
  // entered a second time.
  manager->AutoFill();
  ASSERT_EQ(manager->upgrades.size(), 2u);
  EXPECT_EQ(manager->upgrades[1]->id, HeroType::FLASH);
  Upgrade* flash = UpgradeManager::Get(HeroType::FLASH);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->rvBehaviour, Upgrade::RVBehaviour::RV_WHEN_UNAFFORDABLE) << "defaults hold";

  w->prefs().SetInt("upgrade.FLASH", 7);
  UpgradeManager::Refresh();
  EXPECT_EQ(flash->level, 7);
  // No frame has been ticked in this test, so the single refresh comes from the manager's Refresh
  // and not from first-frame work. The cast holds because the scene data puts a RecordingWidget on
  // that object.
  EXPECT_EQ(static_cast<RecordingWidget&>(*thor->uiElement).refreshes, 1);
}

}  // namespace
}  // namespace game
