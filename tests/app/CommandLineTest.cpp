#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CommandLineTest, ParsesCommandsAndOptions) {
  const ParseResult result = ParseCommandLine(
      {"--data-dir", "/tmp/d", "--seed", "7", "run", "--frames", "12", "--scene", "s.json"});
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.options.command, Command::Run);
  EXPECT_EQ(result.options.dataDir, "/tmp/d");
  EXPECT_EQ(result.options.seed, 7u);
  EXPECT_EQ(result.options.frames, 12);
  EXPECT_EQ(result.options.scene, "s.json");
  EXPECT_EQ(ParseCommandLine({"--help"}).options.command, Command::Help);
  EXPECT_EQ(ParseCommandLine({"--version"}).options.command, Command::Version);
  EXPECT_EQ(ParseCommandLine({}).options.command, Command::Default);
  const ParseResult race = ParseCommandLine({"race", "--levels", "30", "--bot", "human", "--json"});
  ASSERT_EQ(race.error, "");
  EXPECT_EQ(race.options.command, Command::Race);
  EXPECT_EQ(race.options.levels, 30);
  EXPECT_EQ(race.options.bot, BotKind::Human);
  EXPECT_TRUE(race.options.json);
}

TEST(CommandLineTest, BadArgumentsGiveOneLineErrors) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frames"}, "--frames needs a value (see --help)"},
      {{"run", "--frames", "0", "--scene", "x"}, "--frames takes a whole number of at least 1, not '0'"},
      {{"run", "--frames", "ten", "--scene", "x"}, "--frames takes a whole number of at least 1, not 'ten'"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not '-1'"},
      {{"run"}, "run needs --scene FILE"},
      {{"--scene", "x"}, "--frames and --scene go with the run command"},
      {{"--bogus"}, "unknown argument '--bogus' (see --help)"},
      {{"race", "--bot", "lazy"}, "--bot takes perfect, human or idle, not 'lazy'"},
      {{"race", "--levels", "0"}, "--levels takes a whole number of at least 1, not '0'"},
      {{"--levels", "3"}, "--levels, --bot and --json go with the race command"},
      {{"race", "run"}, "give one command, not 'run' as well (see --help)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

}  // namespace
}  // namespace app
