/*
 * Drives a Logger from message to output and checks which messages pass, where they land and what
 * the logger itself reports. The fixture gives the logger a recording built-in output, and the
 * tests add configurations that write to a second recording output, so counting lines on both
 * sides shows the routing. Most checks go through CanDisplayLog, which answers without writing, or
 * through Write followed by a look at the recorded lines. The tests at the end need no logger:
 * they cover message formatting, the categories derived from a function signature and the building
 * of severity masks.
 */
#include <gtest/gtest.h>

#include "framework/logging/CallSite.h"
#include "framework/logging/Logger.h"
#include "framework/logging/MessageArgs.h"
#include "framework/logging/MessageSource.h"
#include "tests/framework/logging/LoggingTestSupport.h"

namespace Halvora::FilteredLogger {
namespace {

using test::RecordingLoggerOptions;
using test::RecordingOutputType;
using test::TestOutputConfig;

// Each test gets a fresh logger and two fresh recording outputs, so line counts start at zero and
// configurations do not carry over.
class LoggerTest : public ::testing::Test {
 protected:
  void Log(Severity severity, Priority priority, const CallSite* site) {
    logger.Write(site, severity, priority, nullptr, false, MessageSource::Text("message"));
  }
  // Adds a configuration that writes to the extra output. It leaves disableBuiltIn at its default
  // of true, so from here on the built-in output is silent until the configuration is removed. The
  // returned pointer is also the key: CanDisplayLog and RemoveConfig find the configuration by its
  // address.
  std::shared_ptr<TestOutputConfig> AddRecordingConfig(std::vector<CategoryConfig> rules,
                                                       Severity filter = kAllowEverything) {
    auto config = std::make_shared<TestOutputConfig>();
    config->categories = std::move(rules);
    config->typeFilter = filter;
    config->outputType = extra.name();
    logger.AddConfig(config);
    return config;
  }

  // Declaration order matters: both output types must be registered before the logger is built,
  // because its options refer to the built-in one by name. Destruction runs in reverse, so the
  // logger is gone before the names are unregistered.
  RecordingOutputType builtIn{"Tests.BuiltInOutput"};
  RecordingOutputType extra{"Tests.ExtraOutput"};
  Logger logger{RecordingLoggerOptions(builtIn)};
};

TEST_F(LoggerTest, DefaultSetUpPassesInfoToErrorAndRefusesNone) {
  struct Case {
    Severity severity;
    bool written;
  } cases[] = {{Severity::None, false},
               {Severity::Info, true},
               {Severity::Warning, true},
               {Severity::Error, true}};
  for (const Case& c : cases) {
    // Every case writes to the same output, so only the growth is compared. The output is
    // dereferenced before the first message, which relies on the logger having created it during
    // construction.
    const std::size_t before = builtIn.output()->size();
    Log(c.severity, 0, nullptr);
    EXPECT_EQ(builtIn.output()->size() - before, c.written ? 1u : 0u) << Bits(c.severity);
    // The query must agree with what Write just did for the same priority and severity.
    EXPECT_EQ(logger.CanDisplayLog(0, c.severity), c.written);
  }
}

TEST_F(LoggerTest, MostSpecificRuleDecidesWhateverTheConfiguredOrder) {
  const CallSite assets("Halvora.Assets", "Cache", "Load");
  const CallSite consent("Halvora.Consent", "ConsentService", "Ask");
  const CallSite outside("Game", "Hud", "Show");
  // For an Info message from assets both rules match, and the longer name "Halvora.Assets" lets it
  // through. Consent matches only "Halvora", which admits nothing but errors.
  const CategoryConfig errorsOnly{"Halvora", Severity::Error, 0, false};
  const CategoryConfig all{"Halvora.Assets", kAllowEverything, 0, false};
  // The same two rules are tried in both orders; the answers must not depend on which one is
  // listed first.
  for (const auto& rules : {std::vector{errorsOnly, all}, std::vector{all, errorsOnly}}) {
    auto config = AddRecordingConfig(rules);
    const auto* added = config.get();
    EXPECT_TRUE(logger.CanDisplayLog(added, 0, Severity::Info, &assets));
    EXPECT_FALSE(logger.CanDisplayLog(added, 0, Severity::Info, &consent));
    EXPECT_TRUE(logger.CanDisplayLog(added, 0, Severity::Error, &consent));
    EXPECT_TRUE(logger.CanDisplayLog(added, 0, Severity::Info, &outside));  // no rule matches
    EXPECT_TRUE(logger.CanDisplayLog(added, 0, Severity::Info, nullptr));   // no categories
    // Removed at the end of the round so that the next round's configuration is the only added
    // one.
    logger.RemoveConfig(added);
  }
}

TEST_F(LoggerTest, MinimumPriorityOfTheMatchingRule) {
  const CallSite site("Halvora.Assets", "Cache", "Load");
  // The rule names the class, one level above the function, so it covers Load through its parent
  // category. The minimum is inclusive: priority 4 is refused and 5 passes.
  auto config = AddRecordingConfig({{"Halvora.Assets.Cache", kAllowEverything, 5, false}});
  EXPECT_FALSE(logger.CanDisplayLog(config.get(), 4, Severity::Info, &site));
  EXPECT_TRUE(logger.CanDisplayLog(config.get(), 5, Severity::Info, &site));
  // Both messages are really written; the single recorded line with priority 5 shows that Write
  // applies the same limit as the query.
  Log(Severity::Info, 4, &site);
  Log(Severity::Info, 5, &site);
  ASSERT_EQ(extra.output()->size(), 1u);
  EXPECT_EQ(extra.output()->lines()[0].priority, 5u);
}

TEST_F(LoggerTest, RulesAreIgnoredWhenCategoriesAreNotGenerated) {
  const CallSite site("Halvora.Consent", "ConsentService", "Ask");
  auto config = AddRecordingConfig({{"Halvora", Severity::Error, 0, false}});
  // The switch is looked at when a message is checked, not when the configuration is added: the
  // same configuration accepts Info while it is off and refuses it again once it is back on.
  logger.SetAutogenerateCategories(false);
  EXPECT_TRUE(logger.CanDisplayLog(config.get(), 0, Severity::Info, &site));
  logger.SetAutogenerateCategories(true);
  EXPECT_FALSE(logger.CanDisplayLog(config.get(), 0, Severity::Info, &site));
}

TEST_F(LoggerTest, DisablingConfigurationSilencesTheBuiltInOutputUntilRemoved) {
  auto config = AddRecordingConfig({});
  Log(Severity::Info, 0, nullptr);
  EXPECT_EQ(builtIn.output()->size(), 0u);
  EXPECT_EQ(extra.output()->size(), 1u);

  // Removal goes by address, so a configuration the logger has not seen must leave the list alone.
  // The expected size is 1 because the built-in configuration is not listed while another one
  // disables it.
  TestOutputConfig neverAdded;
  logger.RemoveConfig(&neverAdded);
  EXPECT_EQ(logger.Configurations().size(), 1u);

  // With the disabling configuration gone the built-in output takes messages again, and the extra
  // output stays at its one earlier line.
  logger.RemoveConfig(config.get());
  Log(Severity::Info, 0, nullptr);
  EXPECT_EQ(builtIn.output()->size(), 1u);
  EXPECT_EQ(extra.output()->size(), 1u);
}

TEST_F(LoggerTest, DefaultConfigurationIsTheFirstDisablingOne) {
  auto first = AddRecordingConfig({}, Severity::Error);
  auto second = AddRecordingConfig({}, kAllowEverything);
  // Without a configuration argument the query is answered by the first disabling configuration,
  // here the one that admits errors only. Once that is removed, the second one takes over and Info
  // passes.
  EXPECT_FALSE(logger.CanDisplayLog(0, Severity::Info));
  logger.RemoveConfig(first.get());
  EXPECT_TRUE(logger.CanDisplayLog(0, Severity::Info));
}

TEST_F(LoggerTest, BuilderRunsOncePerAcceptingOutputAndNeverForRefusedMessages) {
  int calls = 0;
  // The counter shows how often the text is really built. The same message object is used for both
  // writes, so a text kept from an earlier build would show up as a count that is too low.
  auto builder = [&calls] {
    ++calls;
    return std::string("built");
  };
  const MessageSource message = MessageSource::Build(builder);
  auto errorsOnly = AddRecordingConfig({}, Severity::Error);
  // The only active configuration refuses Info, so the text must not be built at all.
  logger.Write(nullptr, Severity::Info, 0, nullptr, false, message);
  EXPECT_EQ(calls, 0);

  auto alsoErrors = AddRecordingConfig({}, Severity::Error);
  // Two configurations accept the error, and the builder runs once for each, taking the count from
  // 0 to 2.
  logger.Write(nullptr, Severity::Error, 0, nullptr, false, message);
  EXPECT_EQ(calls, 2);
  // Both configurations name the same output class: one shared output got both lines.
  EXPECT_EQ(extra.createdCount(), 1u);
  // The first write was refused, so both lines come from the second one.
  EXPECT_EQ(extra.output()->size(), 2u);
}

TEST_F(LoggerTest, AddingTheSameConfigurationTwiceWarnsAndChangesNothing) {
  auto config = std::make_shared<TestOutputConfig>();
  config->outputType = extra.name();
  // Keeps the built-in output active, as that is where the test reads the warning.
  config->disableBuiltIn = false;
  logger.AddConfig(config);
  logger.AddConfig(config);
  // One entry is the built-in configuration and the other the added one; a second copy would make
  // it 3.
  EXPECT_EQ(logger.Configurations().size(), 2u);
  const auto lines = builtIn.output()->lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "You are trying to load already loaded config.");
  EXPECT_EQ(lines[0].severity, Severity::Warning);
}

TEST_F(LoggerTest, DuplicateCategoriesWarnOnceAndTheFirstRuleWins) {
  const CallSite site("Halvora", "A", "F");  // categories "Halvora", "Halvora.A", "Halvora.A.F"
  auto config = std::make_shared<TestOutputConfig>();
  config->outputType = extra.name();
  config->disableBuiltIn = false;
  // "Halvora.A" appears three times but is named once in the warning, and the single "B" is not
  // named. The first "Halvora.A" admits errors only, so the Info check below tells whether the
  // first rule or a later one was kept.
  config->categories = std::vector<CategoryConfig>{{"Halvora.A", Severity::Error, 0, false},
                                                   {"B", kAllowEverything, 0, false},
                                                   {"Halvora.A", kAllowEverything, 0, false},
                                                   {"Halvora.A", kAllowEverything, 0, false}};
  logger.AddConfig(config);
  const auto lines = builtIn.output()->lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text,
            "Output config 'Tests.TestOutputConfig' contains duplicate categories:\nHalvora.A\n"
            "First found category will be used and duplicates will be removed. Remove duplicates "
            "from config to get rid of this warning.");
  EXPECT_FALSE(logger.CanDisplayLog(config.get(), 0, Severity::Info, &site));
  // The added configuration comes after the built-in one, hence back(). Four rules shrink to two:
  // "Halvora.A" and "B".
  EXPECT_EQ(logger.Configurations().back()->sortedCategories.size(), 2u);
}

TEST_F(LoggerTest, UnknownOutputTypeCreatesNothingAndWritesNothing) {
  auto config = std::make_shared<TestOutputConfig>();
  // No output class is registered under this name. The configuration still joins the list and
  // still disables the built-in output, so Write has to cope with an entry whose output is null.
  config->outputType = "Tests.NoSuchOutput";
  logger.AddConfig(config);
  Log(Severity::Error, 0, nullptr);
  EXPECT_EQ(builtIn.output()->size(), 0u);  // disabled by the configuration
  EXPECT_EQ(logger.Configurations().back()->output, nullptr);
}

TEST_F(LoggerTest, FailingBuilderOrOutputNeverReachesTheCaller) {
  // The return type is spelled out because a lambda that only throws would otherwise be deduced to
  // return void, which is no text builder. The built-in output accepts Info, so the builder does
  // run, and its exception has to stay inside Write.
  auto throwing = []() -> std::string { throw std::runtime_error("broken"); };
  EXPECT_NO_THROW(
      logger.Write(nullptr, Severity::Info, 0, nullptr, false, MessageSource::Build(throwing)));
}

TEST(MessageArgsTest, ComposesFormatsAndLeavesMalformedOnesUnchanged) {
  const int three = 3;
  const int four = 4;
  const double half = 0.5;
  const std::string name = "cache";
  // Doubled braces give literal ones, and a width pads on the left when positive and on the right
  // when negative: 3 in width 4 is "   3", 4 in width -4 is "4   ". When there are no arguments,
  // an index is out of range or a brace is unpaired, the format comes back as it was.
  struct Case {
    MessageArgs args;
    const char* expected;
  } cases[] = {
      {MessageArgs("{0} and {1}", MakeFormatArg(three), MakeFormatArg(four)), "3 and 4"},
      {MessageArgs("{0} and {1}"), "{0} and {1}"},
      {MessageArgs("{{0}} is {0}", MakeFormatArg(name)), "{0} is cache"},
      {MessageArgs("{0:F2}|{1,4}|{2,-4}|", MakeFormatArg(half), MakeFormatArg(three),
                   MakeFormatArg(four)),
       "0.50|   3|4   |"},
      {MessageArgs("{3} missing", MakeFormatArg(three), MakeFormatArg(four)), "{3} missing"},
      {MessageArgs("lone { brace", MakeFormatArg(three)), "lone { brace"},
      {MessageArgs("lone } brace", MakeFormatArg(three)), "lone } brace"},
      {MessageArgs("{x}", MakeFormatArg(three)), "{x}"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.args.GetMessage(), c.expected) << c.args.format;

  // Arguments passed as an array are flagged by kArrayArgsCount instead of their number, 2 here.
  // "{1}{0}" still picks by index and gives "text3".
  const std::array<FormatArg, 2> array{MakeFormatArg(three), MakeFormatArg("text")};
  const MessageArgs fromArray("{1}{0}", array);
  EXPECT_EQ(fromArray.argsCount, MessageArgs::kArrayArgsCount);
  EXPECT_EQ(fromArray.GetMessage(), "text3");
}

TEST(CallSiteTest, CategoriesFromTheCallingFunction) {
  // The return type, template arguments, parameters, a "[with ...]" suffix and a trailing lambda
  // must all drop out, while the parentheses of operator() belong to the name. Categories run from
  // longest to shortest. With a single qualifier, as in Hud::Show, only the qualifier is a
  // category, and a free function has none.
  struct Case {
    const char* signature;
    std::vector<std::string> expected;
  } cases[] = {
      {"void Halvora::Assets::Cache::Load(const std::string&)",
       {"Halvora.Assets.Cache.Load", "Halvora.Assets.Cache", "Halvora.Assets", "Halvora"}},
      {"static std::vector<int> Halvora::Assets::Cache<T>::Load(int) [with T = int]",
       {"Halvora.Assets.Cache.Load", "Halvora.Assets.Cache", "Halvora.Assets", "Halvora"}},
      {"Halvora::Utility::ThreadUtility::Run(int)::<lambda()>",
       {"Halvora.Utility.ThreadUtility.Run", "Halvora.Utility.ThreadUtility", "Halvora.Utility",
        "Halvora"}},
      {"bool Halvora::X::operator()(int) const", {"Halvora.X.operator()", "Halvora.X", "Halvora"}},
      {"void Hud::Show()", {"Hud"}},
      {"int main()", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CallSite(c.signature).categoriesLongestFirst(), c.expected) << c.signature;
  }
  // The three-part constructor also turns "::" into dots, so its path has the same form as the
  // categories parsed from a signature.
  EXPECT_EQ(CallSite("Halvora::Assets", "Cache", "Load").path(), "Halvora.Assets.Cache.Load");
}

TEST(CategoryConfigTest, EvaluateSeverityFilterBuildsBitsFromSwitches) {
  // The switches stand for Info, Warning and Error in that order, so true, false, true gives Info
  // and Error. The braced form takes the same order.
  EXPECT_EQ(CategoryConfig::EvaluateSeverityFilter(true, false, true),
            Severity::Info | Severity::Error);
  EXPECT_EQ(CategoryConfig::EvaluateSeverityFilter({false, true, false}), Severity::Warning);
  EXPECT_EQ(CategoryConfig::EvaluateSeverityFilter(false, false, false), Severity::None);
}

}  // namespace
}  // namespace Halvora::FilteredLogger
