/*
 * Builds race scenes and track segments as JSON text, loads them through the content library and
 * compares the result of RaceContentCheck::Check with what is expected: no value for sound
 * content, otherwise one line of text. A SceneShape holds how a scene differs from a sound one,
 * and SceneText turns it into JSON. The fixture must register the component types and write the
 * segment files before a scene that refers to them is parsed and checked. The two tests that loop
 * over cases put each scene into a world of its own, so a roster from one case cannot affect the
 * next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/core/GameEvents.h"
#include "game/core/GameLayers.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/RaceContentCheck.h"
#include "game/flow/TriggerTypes.h"
#include "game/heroes/HeroTypes.h"
#include "game/obstacles/ObstacleTypes.h"
#include "game/track/TrackTypes.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/Template.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// The sound baseline segment. Its start and end points are paths beginning with "./", which lead
// from the component's own object to its children.
constexpr const char* kSegment = R"({"object": {"name": "Piece", "components": [
    {"type": "SimpleTrackSegment", "fields": {"startPoint": "./Start", "endPoint": "./End"}}],
  "children": [{"name": "Start"}, {"name": "End", "position": [10, 0, 0]}]}})";

// A segment with one extra child object (given as JSON) below its root.
std::string SegmentWith(const std::string& child) {
  // The child text is pasted behind a comma into the children array. It may therefore hold several
  // objects separated by commas, as the laser case does, but an empty string would leave a
  // trailing comma and break the JSON.
  return R"({"object": {"name": "Piece", "components": [
    {"type": "SimpleTrackSegment", "fields": {"startPoint": "./Start", "endPoint": "./End"}}],
  "children": [{"name": "Start"}, {"name": "End", "position": [10, 0, 0]}, )" +
         child + "]}}";
}

// Roster and builder as the race scene holds them, with one field of the hero at `position`
// replaced (or the roster cut to `count` heroes).
struct SceneShape {
  // Nine heroes fill positions 0 to 8, the highest position the check asks for in these tests.
  int count = 9;
  // -1 equals no loop index, so by default no hero is changed.
  int position = -1;
  // The text is appended after the hero's standard keys. A key that is already there then appears
  // twice in the object, and the cases rely on the later one winning.
  std::string field;  // e.g. "\"requiredPlaysToUnlock\": 2"
  std::string endSegment = "segments/ok.json";
};

SceneShape Cut(int count) {
  SceneShape shape;
  shape.count = count;
  return shape;
}
SceneShape With(int position, std::string field) {
  SceneShape shape;
  shape.position = position;
  shape.field = std::move(field);
  return shape;
}
SceneShape Ending(std::string file) {
  SceneShape shape;
  shape.endSegment = std::move(file);
  return shape;
}

// Hero i gets type number i, so position and type agree. The first two need 0 plays and the others
// 2, which makes exactly positions 0 and 1 unlocked from the start.
std::string SceneText(const SceneShape& shape) {
  std::string heroes;
  for (int i = 0; i < shape.count; ++i) {
    std::string hero = R"({"type": )" + std::to_string(i) + R"(, "requiredPlaysToUnlock": )" +
                       (i < 2 ? "0" : "2") + R"(, "trackSegments": ["segments/ok.json"])";
    if (i == shape.position) hero += ", " + shape.field;
    heroes += (i > 0 ? ", " : "") + hero + "}";
  }
  return R"({"objects": [{"name": "Race", "children": [
    {"name": "Heroes", "components": [{"type": "RizuvIzerManager", "fields": {"heroes": [)" +
         heroes + R"(]}}]},
    {"name": "Track", "components": [{"type": "RizuvIzerTrackBuilder", "fields": {
      "startSegment": "segments/ok.json", "endSegment": ")" +
         shape.endSegment + R"("}}]}]}]})";
}

class RaceContentCheckTest : public ::testing::Test {
 protected:
  // The test name is part of the folder name, so two tests of this fixture do not write into the
  // same folder. The library is built from dir and registry and must stay declared after both.
  RaceContentCheckTest()
      : dir(std::filesystem::temp_directory_path() /
            ("race_content_check_" +
             std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        library(dir, registry) {
    rv::RegisterEngineTypes(registry);
    GameLayers::Register(registry);
    RegisterHeroTypes(registry);
    RegisterTrackTypes(registry);
    RegisterFlowTypes(registry);
    RegisterObstacleTypes(registry);
    RegisterTriggerTypes(registry);
    // An output stream does not create missing folders, so this has to come before the first
    // Write.
    std::filesystem::create_directories(dir / "segments");
    Write("segments/ok.json", kSegment);
  }
  ~RaceContentCheckTest() override { std::filesystem::remove_all(dir); }

  void Write(const std::string& relative, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before anything parses it.
    std::ofstream(dir / relative) << text;
  }

  // If the text does not parse, the returned message also makes a comparison with std::nullopt
  // fail, and nothing is instantiated.
  std::optional<std::string> CheckScene(const std::string& text) {
    auto scene = library.Parse(text, "scenes/race.json");
    EXPECT_TRUE(scene.ok()) << scene.error;
    if (!scene.ok()) return "the fixture did not load";
    rv::InstantiateAll(*w, *scene.value);
    return RaceContentCheck::Check(*w, "scenes/race.json");
  }

  std::filesystem::path dir;
  rv::TypeRegistry registry;
  rv::ContentLibrary library;
  rv::test::TestWorld w;
};

TEST_F(RaceContentCheckTest, SoundContentAndScenesWithoutARosterPass) {
  EXPECT_EQ(CheckScene(SceneText(SceneShape())), std::nullopt);
  EXPECT_EQ(CheckScene(R"({"objects": [{"name": "Empty"}]})"), std::nullopt);
}

TEST_F(RaceContentCheckTest, EachBrokenRosterRuleIsOneLineNamingTheSceneAndTheRule) {
  struct Case {
    SceneShape shape;
    std::string expected;
  };
  // Cut(8) keeps positions 0 to 7, so 8 is the gap. Cut(2) lacks 2 to 8, yet the expected message
  // names 7: gaps at 2 to 6 are not what gets reported, and 7 comes before 8.
  const Case cases[] = {
      {Cut(8), "scenes/race.json: the hero roster has no hero at position 8"},
      {Cut(2), "scenes/race.json: the hero roster has no hero at position 7"},
      {With(0, R"("requiredPlaysToUnlock": 1)"),
       "scenes/race.json: hero FLASH at roster position 0 is not unlocked from the first start"},
      {With(1, R"("requiredPlaysToUnlock": 3)"),
       "scenes/race.json: hero DAZU at roster position 1 is not unlocked from the first start"},
      {With(5, R"("trackSegments": [])"),
       "scenes/race.json: hero CAPTAINAMERICA has no track segments"},
  };
  for (const Case& c : cases) {
    rv::test::TestWorld fresh;
    auto scene = library.Parse(SceneText(c.shape), "scenes/race.json");
    ASSERT_TRUE(scene.ok()) << scene.error;
    rv::InstantiateAll(*fresh, *scene.value);
    const auto error = RaceContentCheck::Check(*fresh, "scenes/race.json");
    ASSERT_TRUE(error.has_value()) << c.expected;
    // Searching backwards from offset 0 can only match at the very start, so this asks whether the
    // message begins with the expected text.
    EXPECT_EQ(error->rfind(c.expected, 0), 0u) << *error;
    EXPECT_EQ(error->find('\n'), std::string::npos);
  }
}

TEST_F(RaceContentCheckTest, BrokenSegmentTemplatesAreNamedByTheirFile) {
  struct Case {
    std::string file;
    std::string text;
    std::string rule;
  };
  // One broken rule per file: no segment component on the root, a laser whose obstacle path leads
  // to an object without MetalObstacle, and a death volume without a respawnPoint.
  const Case cases[] = {
      {"segments/bare.json", R"({"object": {"name": "Bare"}})", "needs a SimpleTrackSegment"},
      {"segments/laser.json", SegmentWith(R"({"name": "Volume", "components": [
         {"type": "BoxCollider", "fields": {"isTrigger": true}},
         {"type": "LaserObstacle", "fields": {"obstacle": "Piece/Plain"}}]},
         {"name": "Plain"})"),
       "has no MetalObstacle"},
      {"segments/pit.json", SegmentWith(R"({"name": "Death", "components": [
         {"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "TriggerDeath"}]})"),
       "has no respawnPoint"},
  };
  for (const Case& c : cases) {
    Write(c.file, c.text);
    // The bad file is reached in three ways: a hero's ordinary segments, a hero's custom track,
    // and the end segment of the track builder. Three files in three places make nine scenes.
    for (const SceneShape& shape :
         {With(3, R"("trackSegments": [")" + c.file + R"("])"),
          With(2, R"("useCustomTrack": true, "customTrack": [")" + c.file + R"("])"),
          Ending(c.file)}) {
      rv::test::TestWorld fresh;
      auto scene = library.Parse(SceneText(shape), "scenes/race.json");
      ASSERT_TRUE(scene.ok()) << scene.error;
      rv::InstantiateAll(*fresh, *scene.value);
      const auto error = RaceContentCheck::Check(*fresh, "scenes/race.json");
      ASSERT_TRUE(error.has_value()) << c.file;
      // The message has to start with the segment file, not with the scene that was passed to the
      // check.
      EXPECT_EQ(error->rfind(c.file + ": ", 0), 0u) << *error;
      EXPECT_NE(error->find(c.rule), std::string::npos) << *error;
    }
  }
}

TEST_F(RaceContentCheckTest, ALaserVolumeBeforeMetalAndADeathVolumeWithRespawnPass) {
  // Paths that begin with "Piece/" start at the segment's root. The laser names Metal, which
  // stands after it in the children array, so the reference must also work towards a later
  // sibling.
  Write("segments/good.json", SegmentWith(R"(
    {"name": "Volume", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
      {"type": "LaserObstacle", "fields": {"obstacle": "Piece/Metal"}}]},
    {"name": "Metal", "components": [{"type": "MetalObstacle", "fields": {
      "path": "./Path", "trigger": "Piece/Volume", "blocker": "./Path"}}],
     "children": [{"name": "Path", "components": [
       {"type": "SimpleVectorPath", "fields": {"points": ["./A", "./B"]}}],
       "children": [{"name": "A"}, {"name": "B", "position": [0, 2, 0]}]}]},
    {"name": "Death", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
      {"type": "TriggerDeath", "fields": {"respawnPoint": "Piece/Start"}}]})"));
  EXPECT_EQ(CheckScene(SceneText(With(4, R"("trackSegments": ["segments/good.json"])"))),
            std::nullopt);
  // The check's own world is gone again: the scene's world is the current one.
  EXPECT_EQ(rv::World::Current(), &*w);
}

}  // namespace
}  // namespace game
