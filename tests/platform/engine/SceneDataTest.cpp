/*
 * Checks how scene and template JSON becomes live objects. The fixture registers test types with a
 * registry, and a content library over a temporary folder uses it to parse or load files. A good
 * result is then instantiated in a test world and its fields and references are compared with the
 * JSON. A bad one must yield a one-line error and build nothing. Further tests cover nesting
 * depth, caching, self-inclusion and references between roots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Template.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

// The members are single bits, so they can be combined with a bar in JSON. Kind below is a plain
// enum that takes one member at a time.
enum class Power : int { NONE = 0, SMASH = 1, FLY = 2, SWIM = 4 };
enum class Kind : int { A = 0, B = 1 };

struct Palette {
  Color top;
  float weight = 0.0f;
};

// Carries a field for each kind of data under test: numbers, text, vector, colour, enums, lists,
// records, references and a template.
class Probe : public Component {
 public:
  void Awake() override {
    // Fields and references are filled before Awake runs.
    awakeSawTarget = static_cast<bool>(target);
  }
  int count = 0;
  float speed = 1.0f;
  bool flag = false;
  std::string label;
  glm::vec3 offset{0.0f};
  Color tint;
  Kind kind = Kind::A;
  Power powers = Power::NONE;
  std::vector<int> numbers;
  std::vector<Palette> palettes;
  Ref<GameObject> target;
  // JSON gives an object path here as well, but the reference ends at the Probe on that object, so
  // loading fails if it has none.
  Ref<Probe> peer;
  std::vector<Ref<GameObject>> targets;
  TemplateRef spawn;
  // Set by Awake alone and not registered as a field, so scene data cannot fill it.
  bool awakeSawTarget = false;
};

// Has no fields; it gives an object a component that is not a Probe, for the failing peer case.
class Other : public Component {};

class SceneDataTest : public ::testing::Test {
 protected:
  SceneDataTest() : library(dir, registry) {
    registry.Enum<Kind>("Kind", {{"A", Kind::A}, {"B", Kind::B}});
    // The final true lets members be combined. Kind is registered without it and accepts a single
    // member.
    registry.Enum<Power>(
        "Power", {{"SMASH", Power::SMASH}, {"FLY", Power::FLY}, {"SWIM", Power::SWIM}}, true);
    // A palette without top is an error, while weight may be left out.
    registry.Record<Palette>("Palette")
        .RequiredField("top", &Palette::top)
        .Field("weight", &Palette::weight);
    // The strings are the keys expected under "fields" in JSON; a key not listed here is refused
    // as unknown.
    registry.Component<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("flag", &Probe::flag)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("kind", &Probe::kind)
        .Field("powers", &Probe::powers)
        .Field("numbers", &Probe::numbers)
        .Field("palettes", &Probe::palettes)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("targets", &Probe::targets)
        .Field("spawn", &Probe::spawn);
    registry.Component<Other>("Other");
    // Creates the content folder too, since missing parents are made along the way.
    std::filesystem::create_directories(dir / "templates");
  }
  ~SceneDataTest() override { std::filesystem::remove_all(dir); }

  void WriteFile(const std::string& relative, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the library reads it.
    std::ofstream(dir / relative) << text;
  }

  // Must stay declared above library, as must registry: members are built in declaration order,
  // and the library's constructor receives both. The test name in the path keeps the folders of
  // different tests apart.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("rv_scene_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TypeRegistry registry;
  ContentLibrary library;
  test::TestWorld w;
};

TEST_F(SceneDataTest, FillsEveryKindOfFieldAndResolvesReferences) {
  // Written before the parse because the scene below names this file in its spawn field.
  WriteFile("templates/bullet.json", R"({"object": {"name": "Bullet"}})");
  auto result = library.Parse(R"({"objects": [
    {"name": "Root", "position": [1, 2, 3], "layer": "Water", "children": [
      {"name": "Holder", "components": [{"type": "Probe", "fields": {
        "count": 3, "speed": 2.5, "flag": true, "label": "hi", "offset": [0, 1, 0],
        "tint": "#FF000080", "kind": "B", "powers": "SMASH|SWIM", "numbers": [1, 2],
        "palettes": [{"top": [0, 1, 0], "weight": 0.5}],
        "target": "Root/Target", "peer": "Root/Target", "targets": [".", "./Inner"],
        "spawn": "templates/bullet.json"}}],
       "children": [{"name": "Inner", "active": false}]},
      {"name": "Target", "components": [{"type": "Probe"}]}
    ]}]})",
                              "scene.json");
  ASSERT_TRUE(result.ok()) << result.error;
  auto roots = InstantiateAll(*w, *result.value);
  ASSERT_EQ(roots.size(), 1u);
  GameObject& root = *roots[0];
  // The layer was given by name; "Water" becomes number 4.
  EXPECT_EQ(root.layer(), 4);
  EXPECT_EQ(root.transform().position(), glm::vec3(1, 2, 3));
  Probe* probe = root.transform().Find("Holder")->gameObject().GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 3);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->label, "hi");
  EXPECT_EQ(probe->offset, glm::vec3(0, 1, 0));
  // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, so 128/255, about 0.5.
  EXPECT_FLOAT_EQ(probe->tint.a, 128.0f / 255.0f);
  EXPECT_EQ(probe->kind, Kind::B);
  // SMASH|SWIM is 1 + 4 = 5.
  EXPECT_EQ(static_cast<int>(probe->powers), 5);
  EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2}));
  ASSERT_EQ(probe->palettes.size(), 1u);
  EXPECT_FLOAT_EQ(probe->palettes[0].weight, 0.5f);
  EXPECT_EQ(probe->target.get(), &root.transform().Find("Target")->gameObject());
  // Target and peer were given the same path; one yields the object, the other the component on
  // it.
  EXPECT_EQ(probe->peer.get(), probe->target->GetComponent<Probe>());
  ASSERT_EQ(probe->targets.size(), 2u);
  // A path of "." means the object that holds the component, and "./Inner" a child of it, while
  // "Root/Target" starts from the roots of the file.
  EXPECT_EQ(probe->targets[0].get(), &probe->gameObject());
  // Inner was loaded inactive, so this also shows that references reach inactive objects.
  EXPECT_FALSE(probe->targets[1]->activeSelf());
  EXPECT_TRUE(probe->awakeSawTarget);
  ASSERT_NE(probe->spawn, nullptr);
  // The same template reference a component holds can be instantiated at run time, here below an
  // existing parent.
  GameObject& bullet = Instantiate(*w, *probe->spawn, &root.transform());
  EXPECT_EQ(bullet.name(), "Bullet");
  EXPECT_EQ(bullet.transform().parent(), &root.transform());
}

TEST_F(SceneDataTest, EachInstanceGetsItsOwnObjectsAndReferences) {
  auto result = library.Parse(R"({"object": {"name": "T", "components": [{"type": "Probe",
      "fields": {"target": "."}}]}})",
                              "t.json");
  ASSERT_TRUE(result.ok()) << result.error;
  GameObject& a = Instantiate(*w, *result.value);
  GameObject& b = Instantiate(*w, *result.value);
  EXPECT_NE(&a, &b);
  // The path is resolved anew for each instance. Were the first result kept in the template, b
  // would point to a.
  EXPECT_EQ(a.GetComponent<Probe>()->target.get(), &a);
  EXPECT_EQ(b.GetComponent<Probe>()->target.get(), &b);
}

// A message runs from file to object path to field to reason, so a content author can find the
// fault without a debugger. The table pairs each broken input with the text it must produce.
TEST_F(SceneDataTest, BadDataFailsWithOneLineNamingFileObjectAndField) {
  struct Case {
    const char* json;
    // Searched for as a substring, so a case may leave out the start or the end of the message.
    const char* expected;
  };
  // Several numbers are picked because a careless cast would hide them. 4294967300 is 2^32 + 4 and
  // would wrap to layer 4, a valid one; 4294967296 would wrap to 0; 18446744073709551615 is 2^64 -
  // 1 and would turn into -1. 1e308 fits a double but not a float, whereas 1e400 fits neither and
  // is refused by the JSON parser itself. Powers 9 is 8 + 1, and no member has the bit 8. List
  // positions in messages count from zero.
  const Case cases[] = {
      {R"({"objects": [)", "bad.json: not valid JSON"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "bad.json: A: unknown component type 'Nope'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"cuont": 1}}]}]})",
       "bad.json: A: unknown field Probe.cuont"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe",
          "fields": {"count": "three"}}]}]}]})",
       "bad.json: A/B: Probe.count: expected a whole number, got a text"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": "A/Missing"}}]}]})",
       "bad.json: A: Probe.target: no object at path 'A/Missing'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"peer": "B"}}]},
          {"name": "B", "components": [{"type": "Other"}]}]})",
       "bad.json: A: Probe.peer: object 'B' has no component of the field's type"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"kind": "C"}}]}]})",
       "bad.json: A: Probe.kind: 'C' is not a member of Kind"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"numbers": [1, "x"]}}]}]})",
       "bad.json: A: Probe.numbers: [1]: expected a whole number, got a text"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"spawn": "../x.json"}}]}]})",
       "must lie inside the content folder"},
      {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
       "bad.json: A: expected a list of 3 numbers, got a list"},
      {R"({"objects": [{"name": "A", "speed": 1}]})", "bad.json: A: unknown key 'speed'"},
      // Numbers that do not fit their field are refused, never wrapped or turned into infinity.
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": 1e400}}]}]})",
       "bad.json: not valid JSON: [json.exception.out_of_range.406] number overflow"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": 4294967296}}]}]})",
       "bad.json: A: Probe.count: 4294967296 is out of range (-2147483648 to 2147483647)"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": 18446744073709551615}}]}]})",
       "bad.json: A: Probe.count: 18446744073709551615 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"numbers": [1, -3000000000]}}]}]})",
       "bad.json: A: Probe.numbers: [1]: -3000000000 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": 1e308}}]}]})",
       "bad.json: A: Probe.speed: 1e+308 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"offset": [0, -1e300, 0]}}]}]})",
       "bad.json: A: Probe.offset: -1e+300 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"kind": 7}}]}]})",
       "bad.json: A: Probe.kind: 7 is not a member of Kind"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"powers": 9}}]}]})",
       "bad.json: A: Probe.powers: 9 is not a combination of members of Power"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"palettes": [{"weight": 1}]}}]}]})",
       "bad.json: A: Probe.palettes: [0]: missing field 'top' of Palette"},
      {R"({"objects": [{"name": "A", "layer": 4294967300}]})",
       "bad.json: A: layer must be 0 to 31"},
  };
  for (const Case& c : cases) {
    auto result = library.Parse(c.json, "bad.json");
    EXPECT_FALSE(result.ok()) << c.json;
    EXPECT_NE(result.error.find(c.expected), std::string::npos)
        << "got: " << result.error << "\nwanted: " << c.expected;
    // Some inputs above contain line breaks, and none may reach the message.
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
  }
  EXPECT_EQ(w->objectCount(), 0u);  // nothing is built from a file that failed
}

TEST_F(SceneDataTest, NumbersAtTheEdgesOfTheirFieldsAreKept) {
  // The largest layer, the smallest int and a float just inside its limit of about -3.403e38 must
  // pass. Enums are given as numbers here: kind 1 is B, and powers 6 is FLY + SWIM, 2 + 4.
  auto result =
      library.Parse(R"({"object": {"name": "A", "layer": 31, "components": [{"type": "Probe",
      "fields": {"count": -2147483648, "speed": -3.4e38, "kind": 1, "powers": 6}}]}})",
                    "edges.json");
  ASSERT_TRUE(result.ok()) << result.error;
  GameObject& object = Instantiate(*w, *result.value);
  const Probe* probe = object.GetComponent<Probe>();
  EXPECT_EQ(object.layer(), 31);
  // Written as a subtraction because 2147483648 does not fit an int, so the plain negated literal
  // would have a wider type.
  EXPECT_EQ(probe->count, -2147483647 - 1);
  EXPECT_FLOAT_EQ(probe->speed, -3.4e38f);
  EXPECT_EQ(probe->kind, Kind::B);
  EXPECT_EQ(static_cast<int>(probe->powers), 6);
}

// The compiler walks the object tree recursively: a file nested past the limit fails with one line
// naming the object at the limit, and does not exhaust the stack.
TEST_F(SceneDataTest, DeepNestingFailsWithOneLineInsteadOfCrashing) {
  std::string text = R"({"object": )";
  // Far beyond the limit of 100, so that unchecked recursion would go thousands of calls deep.
  constexpr int kDepth = 15000;
  for (int i = 0; i < kDepth; ++i) text += R"({"name": "N", "children": [)";
  text += "{}";
  for (int i = 0; i < kDepth; ++i) text += "]}";
  text += "}";
  auto result = library.Parse(text, "deep.json");
  ASSERT_FALSE(result.ok());
  std::string limitPath = "N";
  // Adds 99 names to the first, which gives the path of the object on level 100, with the root as
  // level 1.
  for (int i = 1; i < 100; ++i) limitPath += "/N";
  EXPECT_EQ(result.error, "deep.json: " + limitPath + ": objects nest deeper than 100 levels");

  std::string deepest = R"({"object": )";
  // 99 wrapping objects plus the leaf make exactly 100 levels, the deepest nesting still accepted.
  for (int i = 0; i < 99; ++i) deepest += R"({"name": "N", "children": [)";
  deepest += R"({"name": "Leaf"})";
  for (int i = 0; i < 99; ++i) deepest += "]}";
  deepest += "}";
  EXPECT_TRUE(library.Parse(deepest, "deepest.json").ok());
}

TEST_F(SceneDataTest, TemplatesAreCachedAndSelfInclusionIsRefused) {
  // The file names itself as its spawn template, so loading it without a check would never finish.
  WriteFile(
      "templates/a.json",
      R"({"object": {"name": "A", "components": [{"type": "Probe", "fields": {"spawn": "templates/a.json"}}]}})");
  auto result = library.Load("templates/a.json");
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("includes itself"), std::string::npos) << result.error;
  WriteFile("templates/b.json", R"({"object": {"name": "B"}})");
  auto first = library.Load("templates/b.json");
  // The other spelling of the path must lead to the same cache entry, hence the equal values
  // below.
  auto second = library.Load("./templates/b.json");
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first.value, second.value);
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

// A refers to B, which comes later in the file, and B refers back. No building order could satisfy
// both, so references have to be resolved after the roots exist.
TEST_F(SceneDataTest, ReferencesMayCrossBetweenRootsOfAScene) {
  auto result = library.Parse(R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "fields": {"target": "B", "peer": "B"}}]},
      {"name": "B", "components": [{"type": "Probe", "fields": {"target": "A"}}]}]})",
                              "roots.json");
  ASSERT_TRUE(result.ok()) << result.error;
  auto roots = InstantiateAll(*w, *result.value);
  ASSERT_EQ(roots.size(), 2u);
  Probe* a = roots[0]->GetComponent<Probe>();
  Probe* b = roots[1]->GetComponent<Probe>();
  EXPECT_EQ(a->target.get(), roots[1]);
  EXPECT_EQ(a->peer.get(), b);
  EXPECT_TRUE(a->awakeSawTarget);  // every root is built before any wakes
  EXPECT_EQ(b->target.get(), roots[0]);
  // Instantiate builds one root; its reference into the other root reads as none.
  GameObject& lone = Instantiate(*w, *result.value);
  // An unresolved reference tests false, so code using a template with several roots must check it
  // before following it.
  EXPECT_FALSE(lone.GetComponent<Probe>()->target);
  EXPECT_FALSE(lone.GetComponent<Probe>()->peer);
}

}  // namespace
}  // namespace rv
