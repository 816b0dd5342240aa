/*
 * Runs the track builder in a test world on segment templates parsed from JSON text, and checks
 * piece order, positions, progress, seeding, error reports and destruction. A typical test fills
 * the roster through Heroes(), lays a track through Build(), then compares piece names or
 * transforms. Templates are cached by name in the fixture, so a segment with an unusual advance
 * has to be requested through Segment() before Heroes() mentions it. Errors are counted on the
 * world's console, which tests clear when earlier reports would disturb the count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/GameEvents.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/track/RizuvIzerTrackBuilder.h"
#include "game/track/SimpleTrackSegment.h"
#include "game/track/TrackTypes.h"
#include "platform/engine/Template.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using rv::LogChannel;
using Names = std::vector<std::string>;

class TrackBuilderTest : public ::testing::Test {
 protected:
  TrackBuilderTest() : library(std::filesystem::temp_directory_path(), registry) {
    RegisterTrackTypes(registry);
    roster = &w->CreateGameObject("Roster").AddComponent<RizuvIzerManager>();
    builder = &w->CreateGameObject("Builder").AddComponent<RizuvIzerTrackBuilder>();
    // The offset from the origin shows up in every expected position: Start sits at x = 1 and,
    // being 10 long, the next piece at x = 11.
    builder->transform().SetPosition({1, 0, 0});
    builder->startSegment = Segment("Start");
    builder->endSegment = Segment("End");
    w.Tick();  // the roster's Start runs (and reports its empty roster) before Heroes() below
    w.console.Clear();
  }

  // A segment template named `name` whose end marker lies at `advance` from its start marker.
  rv::TemplateRef Segment(const std::string& name, glm::vec3 advance = {10, 0, 0}) {
    // The first request for a name fixes its advance. After Segment("Up", {7, 2, 0}), the plain
    // Segment("Up") made by Heroes() returns the same template and its default of {10, 0, 0} is
    // ignored.
    auto& cached = segments[name];
    if (cached) return cached;
    const std::string text = R"({"object": {"name": ")" + name + R"(", "components": [
        {"type": "SimpleTrackSegment", "fields": {"startPoint": "./S", "endPoint": "./E"}}],
        "children": [{"name": "S"}, {"name": "E", "position": [)" +
                             std::to_string(advance.x) + "," + std::to_string(advance.y) + "," +
                             std::to_string(advance.z) + "]}]}}";
    auto result = library.Parse(text, name + ".json");
    EXPECT_TRUE(result.ok()) << result.error;
    return cached = result.value;
  }

  std::vector<rv::TemplateRef> Segments(const Names& names) {
    std::vector<rv::TemplateRef> list;
    for (const auto& name : names) list.push_back(Segment(name));
    return list;
  }

  // Sets the roster to one unlocked hero per segment list and chooses all of them for the level.
  void Heroes(const std::vector<Names>& segmentLists) {
    // Clearing before the resize gives each hero default fields again, so custom-track settings
    // from an earlier call don't leak into the next one.
    roster->heroes.clear();
    roster->heroes.resize(segmentLists.size());
    for (std::size_t i = 0; i < segmentLists.size(); ++i) {
      roster->heroes[i].type = static_cast<HeroType>(i);
      roster->heroes[i].requiredPlaysToUnlock = 0;
      // A finished custom track is not pending, so the builder draws from trackSegments unless a
      // test sets this back to false.
      roster->heroes[i].completedCustomTrack = true;
      roster->heroes[i].trackSegments = Segments(segmentLists[i]);
    }
    roster->heroesForLevel.clear();
    // Pointers are taken once the list has its final size, because growing it could move the
    // heroes.
    for (Hero& hero : roster->heroes) roster->heroesForLevel.push_back(&hero);
  }

  Names Build(int numSegments, int seed) {
    // The old pieces leave track() at once but live until the frame ends, so repeated builds
    // without a tick are fine as long as only track() is inspected.
    builder->ClearTrack();
    builder->BuildTrack({numSegments, seed});
    return PieceNames();
  }

  Names PieceNames() const {
    Names names;
    for (const auto& piece : builder->track()) names.push_back(piece->name());
    return names;
  }

  rv::TypeRegistry registry;
  rv::ContentLibrary library;
  std::map<std::string, rv::TemplateRef> segments;
  rv::test::TestWorld w;
  RizuvIzerManager* roster = nullptr;
  RizuvIzerTrackBuilder* builder = nullptr;
};

TEST_F(TrackBuilderTest, LaysPiecesEndToEndAndMeasuresProgressAlongX) {
  Segment("Up", {7, 2, 0});
  Heroes({{"Up"}});

  EXPECT_EQ(Build(0, 1), (Names{"Start", "End"}));
  // The end position is where End is placed, not where End's own marker lies: 1 + 10 = 11, not 21.
  EXPECT_EQ(builder->trackEndPosition(), glm::vec3(11, 0, 0));

  // Repeats of the single middle template are built after the redraw limit, with an error.
  w.console.Clear();
  EXPECT_EQ(Build(3, 1), (Names{"Start", "Up", "Up", "Up", "End"}));
  // The first Up follows Start and is no repeat; the second and third each exhaust the redraws,
  // which makes two errors.
  EXPECT_EQ(w.console.Count(LogChannel::Error, "reached an infinite loop"), 2);
  // Each piece starts at its predecessor's end marker: Start adds 10 to x, then every Up adds 7 to
  // x and 2 to y.
  const std::vector<glm::vec3> expected = {
      {1, 0, 0}, {11, 0, 0}, {18, 2, 0}, {25, 4, 0}, {32, 6, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(builder->track()[i]->transform().position(), expected[i]) << i;
    EXPECT_EQ(builder->track()[i]->transform().parent(), &builder->transform());
  }
  EXPECT_EQ(builder->trackStartPosition(), glm::vec3(1, 0, 0));
  EXPECT_EQ(builder->trackEndPosition(), glm::vec3(32, 6, 0));

  rv::GameObject& node = w->CreateGameObject("Racer");
  // The track runs from x = 1 to x = 32, so 16.5 gives 15.5 / 31 = 0.5, and positions beyond
  // either end clamp to 0 or 1. The racer's y and z differ from the track's and must not matter.
  const std::pair<float, float> progress[] = {{1, 0}, {-5, 0}, {16.5f, 0.5f}, {32, 1}, {40, 1}};
  for (auto [x, value] : progress) {
    node.transform().SetPosition({x, 3, -1});
    EXPECT_FLOAT_EQ(builder->GetProgress(node), value) << x;
  }
}

TEST_F(TrackBuilderTest, SameSeedGivesTheSameTrackWithoutImmediateRepeats) {
  // Two heroes share template A, so avoiding repeats has to compare the segments and not the
  // heroes they come from.
  Heroes({{"A", "B"}, {"C"}, {"A"}});
  std::set<Names> distinct;
  for (int seed = 0; seed < 40; ++seed) {
    const Names track = Build(5, seed);
    ASSERT_EQ(track.size(), 7u);
    // Compares neighbouring middles; index 1 follows Start and the last index is End, so both are
    // left out.
    for (std::size_t i = 2; i + 1 < track.size(); ++i) EXPECT_NE(track[i], track[i - 1]);
    EXPECT_EQ(Build(5, seed), track);
    distinct.insert(track);
  }
  // A loose bound that fails if the seed has little or no effect on the draw.
  EXPECT_GT(distinct.size(), 10u);
  EXPECT_EQ(w.console.Count(LogChannel::Error), 0);
}

TEST_F(TrackBuilderTest, OneSegmentPerHeroComesFirstWhenAsked) {
  builder->SpawnPiecesForEachHero = true;
  Heroes({{"A1", "A2"}, {"B1", "B2"}, {"C1"}});
  for (int seed = 0; seed < 40; ++seed) {
    const Names track = Build(4, seed);
    std::set<char> heroes;
    // The first letter of a segment name identifies its hero. Three slots yielding three letters
    // means that no hero was used twice; the fourth middle is left unchecked.
    for (std::size_t i = 1; i <= 3; ++i) heroes.insert(track[i][0]);
    EXPECT_EQ(heroes, (std::set<char>{'A', 'B', 'C'})) << seed;
    // The used-hero list starts empty for every build, with or without a reset in between.
    EXPECT_EQ(Build(4, seed), track);
  }
}

TEST_F(TrackBuilderTest, PendingCustomTrackIsLaidOutInOrder) {
  Heroes({{"A"}, {"B"}});
  Hero& last = roster->heroes[1];
  last.useCustomTrack = true;
  last.completedCustomTrack = false;
  // The doubled Y shows that a custom list is followed literally, without the redraw that random
  // tracks use against repeats.
  last.customTrack = Segments({"X", "Y", "Y", "Z"});
  EXPECT_EQ(Build(4, 3), (Names{"Start", "X", "Y", "Y", "Z", "End"}));

  // Asked for more middles than the list holds: the missing ones are left out.
  w.console.Clear();
  EXPECT_EQ(Build(5, 3), (Names{"Start", "X", "Y", "Y", "Z", "End"}));
  // The list has entries 0 to 3, so the fifth middle asks for entry 4 and is skipped with one
  // error, while End is still laid.
  EXPECT_EQ(w.console.Count(LogChannel::Error, "has no entry 4"), 1);

  // Once completed, the custom track is ignored and the middles come from A and B again.
  last.completedCustomTrack = true;
  const Names track = Build(3, 3);
  EXPECT_EQ(track.size(), 5u);
  EXPECT_EQ(std::count(track.begin(), track.end(), "X"), 0);
}

TEST_F(TrackBuilderTest, DataWithoutSegmentsBuildsStartAndEndWithErrors) {
  struct Case {
    const char* name;
    std::vector<Names> heroes;
    bool perHero;
  };
  const Case cases[] = {
      {"no hero chosen", {}, false},
      {"heroes without segments", {{}, {}}, false},
      {"per hero, one hero without segments", {{}, {"A"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.console.Clear();
    builder->SpawnPiecesForEachHero = c.perHero;
    Heroes(c.heroes);
    const Names track = Build(2, 5);
    // Just the two ends are pinned, since the last case may still lay an A between them.
    EXPECT_EQ(track.front(), "Start");
    EXPECT_EQ(track.back(), "End");
    EXPECT_GT(w.console.Count(LogChannel::Error), 0);
  }
}

TEST_F(TrackBuilderTest, SegmentWithoutMarkersIsReportedAndDoesNotAdvance) {
  auto bare = library.Parse(R"({"object": {"name": "Bare"}})", "bare.json");
  ASSERT_TRUE(bare.ok());
  Heroes({{}});
  // Assigned directly because Segment() would give the template its markers.
  roster->heroes[0].trackSegments = {bare.value};
  EXPECT_EQ(Build(1, 0), (Names{"Start", "Bare", "End"}));
  EXPECT_EQ(w.console.Count(LogChannel::Error, "'bare.json' needs a SimpleTrackSegment"), 1);
  // Start ends at 11, Bare is placed there, and End lands on the same spot as Bare adds nothing.
  EXPECT_EQ(builder->track()[2]->transform().position(), glm::vec3(11, 0, 0));
}

TEST_F(TrackBuilderTest, ClearTrackDestroysThePiecesAtTheEndOfTheFrame) {
  Heroes({{"A", "B"}});
  Build(2, 0);
  // A copy of the list, as ClearTrack() empties the builder's own; its references turn false once
  // the pieces are destroyed.
  const auto pieces = builder->track();
  builder->ClearTrack();
  EXPECT_TRUE(builder->track().empty());
  EXPECT_TRUE(pieces.front());
  w.Tick();
  for (const auto& piece : pieces) EXPECT_FALSE(piece);
}

TEST(SimpleTrackBuilderTest, BaseBuilderReportsThatItMustBeDerived) {
  rv::test::TestWorld w;
  auto& builder = w->CreateGameObject("Base").AddComponent<SimpleTrackBuilder>();
  builder.BuildTrack({1, 0});
  EXPECT_TRUE(builder.track().empty());
  EXPECT_EQ(w.console.Count(LogChannel::Error,
                            "You are using the base SimpleTrackBuilder class! "
                            "You should inherit from this class for your track builder"),
            3);
}

}  // namespace
}  // namespace game
