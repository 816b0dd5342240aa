#include <gtest/gtest.h>

#include <cstdio>

#include "framework/logging/ConsoleOutput.h"
#include "framework/logging/EngineLogOutput.h"
#include "framework/logging/IConfigNodeSource.h"
#include "framework/logging/Logger.h"
#include "framework/logging/LoggerConfiguratorConfigNode.h"
#include "framework/logging/LoggerConfiguratorOutputLoader.h"
#include "platform/engine/Console.h"
#include "tests/framework/logging/FakeConfigNodeSource.h"
#include "tests/framework/logging/LoggingTestSupport.h"

namespace Halvora::FilteredLogger {
namespace {

using nlohmann::json;
using test::FakeConfigNodeSource;
using test::FirstRecording;
using test::RecordingOutputType;

// Puts the same settings in both build sections, so a test gives the same result whichever one is
// read. As typeFilter, 4 lets only errors through and 7 all three severities.
json NodeWriting(const std::string& outputType, std::uint32_t typeFilter) {
  json settings = {{"outputType", outputType}, {"typeFilter", typeFilter}};
  return {{"releaseBuildFilterSettings", settings}, {"devBuildFilterSettings", settings}};
}

// A logger with the "logger" node loader, over a fake configuration.
class LoggerNodeTest : public ::testing::Test {
 protected:
  // The members are initialised before this body runs, so source already exists here.
  LoggerNodeTest() { ConfigNodeSource::Install(source); }
  // The source is process-wide; taking it out keeps this test's node from reaching the next one.
  ~LoggerNodeTest() override { ConfigNodeSource::Install(nullptr); }

  // The loader looks at the installed source while the logger is built, so a node stored with Set
  // must be there before this call. Later changes arrive through Replace or a new Install.
  std::unique_ptr<Logger> MakeLogger() {
    LoggerOptions options;
    options.loaders = std::vector<LoaderFactory>{
        [] { return std::make_unique<LoggerConfiguratorOutputLoader>(); }};
    options.builtInOutputType = builtIn.name();
    return std::make_unique<Logger>(std::move(options));
  }
  // Writes three lines at most: all of them with filter 7, only the error with filter 4. Without a
  // call site no category rule can match.
  void LogAll(Logger& logger, const CallSite* site = nullptr) {
    for (Severity s : {Severity::Info, Severity::Warning, Severity::Error}) {
      logger.Write(site, s, 0, nullptr, false, MessageSource::Text("line"));
    }
  }

  rv::CapturingConsole console;
  std::shared_ptr<FakeConfigNodeSource> source = std::make_shared<FakeConfigNodeSource>();
  RecordingOutputType builtIn{"Tests.BuiltInOutput"};
  // The process-wide logger of this program reacts to the same source, so tests read the output
  // of their own logger (FirstRecording), not the first one this type created.
  RecordingOutputType nodeOutput{"Tests.NodeOutput"};
};

TEST_F(LoggerNodeTest, WithoutANodeTheBuiltInOutputWritesEverything) {
  auto logger = MakeLogger();
  LogAll(*logger);
  EXPECT_EQ(builtIn.output()->size(), 3u);
  EXPECT_FALSE(logger->AutogenerateCategories());  // the loader had nothing to report
}

TEST_F(LoggerNodeTest, ErrorOnlyNodeReplacesTheBuiltInOutput) {
  // The node is in place before the logger exists, so it is picked up during construction and no
  // event is needed.
  source->Set("logger", NodeWriting(nodeOutput.name(), 4));
  auto logger = MakeLogger();
  LogAll(*logger);
  EXPECT_EQ(builtIn.output()->size(), 0u);
  ASSERT_EQ(FirstRecording(*logger)->size(), 1u);
  EXPECT_EQ(FirstRecording(*logger)->lines()[0].severity, Severity::Error);
  EXPECT_TRUE(logger->AutogenerateCategories());
}

TEST_F(LoggerNodeTest, ReplacedNodeTakesEffectForTheNextMessage) {
  source->Set("logger", NodeWriting(nodeOutput.name(), 4));
  auto logger = MakeLogger();
  json updated = NodeWriting(nodeOutput.name(), 7);
  updated["customCategories"] =
      json::array({{{"category", "Halvora.Assets"}, {"logTypeFilter", 4}}});
  source->Replace("logger", updated);
  const CallSite assets("Halvora.Assets", "Cache", "Load");
  const CallSite consent("Halvora.Consent", "ConsentService", "Ask");
  LogAll(*logger, &assets);   // the new rule lets only the error through
  LogAll(*logger, &consent);  // the new filter lets all three through
  EXPECT_EQ(FirstRecording(*logger)->size(), 4u);
  EXPECT_EQ(logger->Configurations().size(), 1u);
  EXPECT_EQ(builtIn.output()->size(), 0u);
}

TEST_F(LoggerNodeTest, ConfigurationInstalledAfterTheLoggerIsApplied) {
  // Takes out the source the fixture installed, so that the logger starts with none at all.
  ConfigNodeSource::Install(nullptr);
  auto logger = MakeLogger();
  source->Set("logger", NodeWriting(nodeOutput.name(), 7));
  // Installing a source is enough to make the logger read its node; nothing is raised by Replace
  // here.
  ConfigNodeSource::Install(source);
  LogAll(*logger);
  EXPECT_EQ(FirstRecording(*logger)->size(), 3u);
  ConfigNodeSource::Install(nullptr);  // node gone: the built-in output returns
  LogAll(*logger);
  // Exactly the second round: the first three lines went to the node's output while the built-in
  // one was off.
  EXPECT_EQ(builtIn.output()->size(), 3u);
}

TEST_F(LoggerNodeTest, CategoriesOfAllThreeSourcesWithARepeatWarnOnce) {
  source->Set("logger", NodeWriting(nodeOutput.name(), 7));
  auto logger = MakeLogger();
  json updated = NodeWriting(nodeOutput.name(), 7);
  updated["predefinedCategories"] = {{"categories", json::array({{{"category", "A"}}})}};
  updated["customCategories"] = json::array({{{"category", "B"}}});
  updated["groupedCategories"] =
      json::array({{{"name", "G"}, {"categories", json::array({{{"category", "A"}}})}}});
  source->Replace("logger", updated);
  int warnings = 0;
  for (const auto& line : FirstRecording(*logger)->lines()) {
    warnings +=
        line.text.find("contains duplicate categories:\nA\nFirst found") != std::string::npos;
  }
  EXPECT_EQ(warnings, 1);
  const auto node = LoggerConfiguratorOutputLoader::LoggerOutputConfig();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Categories()->size(), 3u);
}

TEST_F(LoggerNodeTest, FormerOutputNameResolvesAndAnUnknownOneIsNamedInAWarning) {
  LoggerConfiguratorConfigNode node;
  // Parsing replaces the former name with the current one, so later steps see only the full name.
  node.FromJson(NodeWriting(EngineLogOutput::kFormerName, 7));
  EXPECT_EQ(node.releaseBuildFilterSettings.outputType, EngineLogOutput::kFullName);

  source->Set("logger", NodeWriting("Halvora.FilteredLogger.NoSuchOutput", 7));
  auto logger = MakeLogger();
  LogAll(*logger);
  // The node still switches the built-in output off although its own output can't be created, so
  // the three lines are written nowhere.
  EXPECT_EQ(builtIn.output()->size(), 0u);
  EXPECT_EQ(console.Count(rv::LogChannel::Warning, "'Halvora.FilteredLogger.NoSuchOutput'"), 1);
}

TEST_F(LoggerNodeTest, WrongFieldTypeNamesTheNodeAndFieldAndKeepsTheOldConfiguration) {
  json bad = NodeWriting(nodeOutput.name(), 7);
  bad["releaseBuildFilterSettings"]["typeFilter"] = "errors";
  LoggerConfiguratorConfigNode node;
  try {
    node.FromJson(bad);
    FAIL() << "a text typeFilter was accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("'logger'"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("'releaseBuildFilterSettings.typeFilter'"),
              std::string::npos)
        << error.what();
  }

  source->Set("logger", NodeWriting(nodeOutput.name(), 4));
  auto logger = MakeLogger();
  bad["devBuildFilterSettings"]["typeFilter"] = "errors";
  source->Replace("logger", bad);
  EXPECT_GE(console.Count(rv::LogChannel::Error, "'logger'"), 1);
  LogAll(*logger);
  EXPECT_EQ(FirstRecording(*logger)->size(), 1u);  // still the error-only node
}

TEST(LogOutputsTest, ConsoleOutputWritesOnlyTheThreeSeverities) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ConsoleOutput output(file);
  output.Log("info", 0, Severity::Info);
  // All and None aren't one of the three severities, so these two calls leave nothing in the file.
  output.Log("all", 0, Severity::All);
  output.Log("none", 0, Severity::None);
  output.Log("error", 0, Severity::Error, nullptr);
  // A stream that was written must be repositioned before it is read, and this also returns to the
  // start.
  std::rewind(file);
  char buffer[64] = {};
  const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, file);
  std::fclose(file);
  EXPECT_EQ(std::string(buffer, read), "info\nerror\n");
}

TEST(LogOutputsTest, EngineLogOutputMapsSeveritiesToConsoleChannels) {
  rv::CapturingConsole console;
  EngineLogOutput output;
  output.Log("i", 0, Severity::Info, nullptr);
  output.Log("w", 0, Severity::Warning);
  output.Log("e", 0, Severity::Error);
  // Has no matching channel and is dropped, which leaves three messages for four calls.
  output.Log("x", 0, Severity::All);
  const auto messages = console.messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].channel, rv::LogChannel::Info);
  EXPECT_EQ(messages[1].channel, rv::LogChannel::Warning);
  EXPECT_EQ(messages[2].channel, rv::LogChannel::Error);
}

}  // namespace
}  // namespace Halvora::FilteredLogger
