/*
 * Exercises a Configuration built from parsed JSON: filling typed nodes, reporting wrong field
 * types, replacing a node under a listener and passing the diagnostics setting on to ErrorPolicy.
 * SampleNode is the node type these tests share; GetNode creates one for its key, and ReadFields
 * copies the JSON values over the member initialisers. Installing a configuration changes state
 * outside the test, so that test ends by installing null. The remaining tests cover the registry
 * that creates objects by name and the conversion between JSON text and string maps.
 */
#include <gtest/gtest.h>

#include "framework/core/Configuration.h"
#include "framework/core/ErrorPolicy.h"
#include "framework/core/ImplementationRegistry.h"
#include "framework/core/Json.h"
#include "platform/engine/Console.h"

namespace Halvora {
namespace {

struct Limits {
  int retries = 3;
  std::vector<std::string> hosts;
};

struct SampleNode final : ConfigNode {
  static constexpr const char* kConfigNodeKey = "sample";
  // The initialisers here and in Limits are the defaults, which a field absent from the JSON
  // keeps. The tests compare against these exact values.
  std::string title = "Important Notice";
  int timeout = 60000;
  bool enabled = false;
  Limits limits;
  std::vector<Limits> stages;

  std::string_view ConfigNodeKey() const override { return kConfigNodeKey; }

 protected:
  void ReadFields(const JsonFieldReader& fields) override {
    fields.Read("title", title);
    fields.Read("timeout", timeout);
    fields.Read("enabled", enabled);
    // One reader serves both the single object and the list elements. It names its fields without
    // a prefix, yet errors must carry the full path, such as 'limits.retries' or
    // 'stages[1].retries'.
    auto readLimits = [](const JsonFieldReader& f, Limits& l) {
      f.Read("retries", l.retries);
      f.Read("hosts", l.hosts);
    };
    fields.ReadObject("limits", limits, readLimits);
    fields.ReadList("stages", stages, readLimits);
  }
};

TEST(ConfigurationTest, NodesAreFilledFieldByFieldKeepingDefaults) {
  // Title, timeout and limits.retries are left out, so their defaults must survive. The limits
  // object gives hosts alone and still ends with retries 3, so a partial object is laid over the
  // defaults. The unknown field must not cause an error.
  Configuration configuration(nlohmann::json::parse(R"({
    "sample": {"enabled": true, "limits": {"hosts": ["a", "b"]}, "stages": [{"retries": 1}],
               "unknownField": 5}
  })"));
  EXPECT_TRUE(configuration.HasKey("sample"));
  EXPECT_FALSE(configuration.HasKey("CoreAssets"));
  const auto node = configuration.GetNode<SampleNode>();
  EXPECT_EQ(node->title, "Important Notice");
  EXPECT_EQ(node->timeout, 60000);
  EXPECT_TRUE(node->enabled);
  EXPECT_EQ(node->limits.retries, 3);
  EXPECT_EQ(node->limits.hosts, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(node->stages.size(), 1u);
  EXPECT_EQ(node->stages[0].retries, 1);
  // A key without a section throws; it does not yield a node full of defaults.
  EXPECT_THROW((void)configuration.GetNode<SampleNode>("missing"), ConfigError);
}

TEST(ConfigurationTest, WrongFieldTypeNamesTheNodeAndTheField) {
  // Each row pairs bad JSON with the text its error must contain. An int field refuses 1.5 and
  // true instead of converting them, and list positions count from zero: the empty first stage is
  // valid, so the fault is reported at stages[1].
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"sample": {"timeout": "soon"}})", "field 'timeout'"},
      {R"({"sample": {"limits": {"retries": 1.5}}})", "field 'limits.retries'"},
      {R"({"sample": {"stages": [{}, {"retries": true}]}})", "field 'stages[1].retries'"},
      {R"({"sample": {"stages": {}}})", "field 'stages'"},
      {R"({"sample": 3})", "node 'sample'"},
  };
  for (const Case& c : cases) {
    Configuration configuration(nlohmann::json::parse(c.json));
    try {
      (void)configuration.GetNode<SampleNode>();
      // FAIL returns from the test function, so the first row that does not throw ends the whole
      // loop.
      FAIL() << c.json;
    } catch (const ConfigError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("Configuration node 'sample'"), std::string::npos) << message;
      EXPECT_NE(message.find(c.field), std::string::npos) << message;
    }
  }
}

TEST(ConfigurationTest, ReplacingANodeNotifiesItsListenersOnce) {
  Configuration configuration(nlohmann::json::parse(R"({"sample": {}, "other": {}})"));
  int notices = 0;
  auto subscription = configuration.SubscribeNodeReplaced("sample", [&] { ++notices; });
  configuration.ReplaceNode("other", nlohmann::json::object());
  // The nested braces make nlohmann build the object {"timeout": 5}, because the inner list is a
  // pair that starts with a string.
  configuration.ReplaceNode("sample", nlohmann::json{{"timeout", 5}});
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(configuration.GetNode<SampleNode>()->timeout, 5);
  // A node must be an object. The array is refused before listeners are told, so the count stays
  // at 1.
  EXPECT_THROW(configuration.ReplaceNode("sample", nlohmann::json::array()), ConfigError);
  EXPECT_EQ(notices, 1);
}

TEST(ConfigurationTest, InstallingAppliesTheDiagnosticsSetting) {
  Configuration::Install(std::make_shared<Configuration>(
      nlohmann::json::parse(R"({"diagnostics": {"throwExceptions": "False"}})")));
  EXPECT_FALSE(ErrorPolicy::ThrowExceptions());
  // Installing null brings back the raising default, which later tests in the same process would
  // otherwise not see.
  Configuration::Install(nullptr);
  EXPECT_TRUE(ErrorPolicy::ThrowExceptions());
}

TEST(ConfigurationTest, TheShippedApplicationConfigurationLoads) {
  const auto file =
      std::filesystem::path(RV_CONTENT_DIR) / "config" / Configuration::kDefaultFileName;
  const auto configuration = Configuration::LoadFile(file);
  EXPECT_TRUE(configuration->HasKey("logger"));
  EXPECT_TRUE(configuration->HasKey(Configuration::kDiagnosticsKey));
}

class IThing {
 public:
  virtual ~IThing() = default;
  virtual std::string Name() const = 0;
};

struct ThingA final : IThing {
  std::string Name() const override { return "A"; }
};

TEST(ImplementationRegistryTest, CreatesOnlyRegisteredTypesByFullOrFormerName) {
  rv::CapturingConsole console;
  ImplementationRegistry<IThing> registry("thing");
  // The braces list former names. Both names create the type, but it stays one registration, so
  // CreateAll returns one object.
  registry.Register("Halvora.Tests.ThingA", {"Tests.ThingA"},
                    [] { return std::make_unique<ThingA>(); });
  EXPECT_EQ(registry.Create("Halvora.Tests.ThingA")->Name(), "A");
  EXPECT_EQ(registry.Create("Tests.ThingA")->Name(), "A");
  EXPECT_EQ(registry.CreateAll().size(), 1u);
  // An unregistered name gives null and a warning, not an exception.
  EXPECT_EQ(registry.Create("std::system"), nullptr);
  EXPECT_EQ(console.Count(rv::LogChannel::Warning, "Unknown thing type 'std::system'"), 1);
}

TEST(JsonTest, TextMapsRoundTripAndBadTextIsRefused) {
  const Json::TextMap map{{"a", "1"}, {"b", "two"}};
  // The text is compared exactly, so the output must have no spaces and must keep "a" before "b".
  EXPECT_EQ(Json::FromTextMap(map), R"({"a":"1","b":"two"})");
  EXPECT_EQ(Json::ToTextMap(Json::FromTextMap(map)), map);
  // A value that is not a string makes the whole conversion fail; the number 1 is not turned into
  // "1".
  EXPECT_FALSE(Json::ToTextMap(R"({"a": 1})").has_value());
  EXPECT_FALSE(Json::TryParse("{not json").has_value());
}

}  // namespace
}  // namespace Halvora
