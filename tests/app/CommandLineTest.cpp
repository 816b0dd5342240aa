/*
 * Pins down how argument lists become options, help text or an error, by calling ParseCommandLine
 * directly and comparing the fields of its result. The first two tests cover accepted lines, their
 * defaults and the free placing of common options. The other two cover the help and version output
 * and the exact wording of refusals. An empty error string means the line was accepted, so it is
 * checked before the options are relied on. The expected texts are part of the contract here:
 * rewording a message or renaming an option means changing these tables too.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

TEST(CommandLineTest, ParsesCommandsAndOptions) {
  // The data directory and the seed stand before the command here, while the options of run itself
  // follow it.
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
  // No arguments at all is a valid line with a command value of its own, not an error and not a
  // request for help.
  EXPECT_EQ(ParseCommandLine({}).options.command, Command::Default);
  const ParseResult race = ParseCommandLine(
      {"race", "--levels", "30", "--bot", "human", "--collect", "triple", "--json"});
  ASSERT_EQ(race.error, "");
  EXPECT_EQ(race.options.command, Command::Race);
  EXPECT_EQ(race.options.levels, 30);
  EXPECT_EQ(race.options.bot, BotKind::Human);
  EXPECT_EQ(race.options.collect, CollectKind::Triple);
  EXPECT_TRUE(race.options.json);
  // Headless play takes a level count and a bot as race does; without --headless the same --levels
  // is refused, as the error table below shows.
  const ParseResult headless =
      ParseCommandLine({"play", "--headless", "--levels", "2", "--bot", "idle"});
  ASSERT_EQ(headless.error, "");
  EXPECT_TRUE(headless.options.headless);
  EXPECT_EQ(headless.options.levels, 2);
  const ParseResult games = ParseCommandLine({"minigames", "--headless", "--strokes", "5"});
  ASSERT_EQ(games.error, "");
  EXPECT_EQ(games.options.command, Command::MiniGames);
  EXPECT_EQ(games.options.strokes, 5);
  // Sound stays on unless asked otherwise, which gives the mute cases that follow something to
  // differ from.
  EXPECT_FALSE(games.options.mute);
  // Mute is accepted after the command, before it and with no command at all.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"play", "--mute"},
                                               {"minigames", "--mute"},
                                               {"--mute"},
                                               {"--mute", "play"}}) {
    const ParseResult muted = ParseCommandLine(args);
    ASSERT_EQ(muted.error, "") << args[0];
    EXPECT_TRUE(muted.options.mute) << args[0];
  }
  const ParseResult shot =
      ParseCommandLine({"screenshot", "--out", "s.png", "--size", "360x640", "--stage", "fail"});
  ASSERT_EQ(shot.error, "");
  EXPECT_EQ(shot.options.command, Command::Screenshot);
  // Neither scene nor frames was given, so these two are the defaults of the screenshot command:
  // the race scene after 120 frames.
  EXPECT_EQ(shot.options.scene, "race");
  EXPECT_EQ(shot.options.frames, 120);
  EXPECT_EQ(shot.options.width, 360);
  EXPECT_EQ(shot.options.height, 640);
  EXPECT_EQ(shot.options.stage, ShotStage::Fail);
  // The file ending is matched without regard to case, unlike hero names: THOR is accepted below,
  // while wasp in small letters is refused in the error table.
  EXPECT_EQ(ParseCommandLine({"screenshot", "--out", "S.PNG"}).error, "");
  EXPECT_EQ(ParseCommandLine({"screenshot", "--out", "h.png", "--hero", "THOR"}).options.hero,
            "THOR");
  // Each stage's printed name must parse back to the same stage, so a stage added to the list is
  // covered here without a new case.
  for (const ShotStage stage : AllShotStages()) {
    const ParseResult named = ParseCommandLine(
        {"screenshot", "--out", "s.png", "--stage", std::string(ShotStageName(stage))});
    ASSERT_EQ(named.error, "") << ShotStageName(stage);
    EXPECT_EQ(named.options.stage, stage);
  }
  // With --all the directory takes the place of --out, which a screenshot otherwise requires.
  const ParseResult all = ParseCommandLine({"screenshot", "--all", "frames"});
  ASSERT_EQ(all.error, "");
  EXPECT_EQ(all.options.allDir, "frames");
  EXPECT_EQ(all.options.frames, 120);
}

TEST(CommandLineTest, CommonOptionsMayFollowTheCommand) {
  const ParseResult result =
      ParseCommandLine({"race", "--levels", "200", "--seed", "1", "--bot", "perfect", "--json",
                        "--data-dir", "/tmp/a", "--device", "tablet.json"});
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.options.command, Command::Race);
  EXPECT_EQ(result.options.levels, 200);
  EXPECT_EQ(result.options.seed, 1u);
  EXPECT_EQ(result.options.dataDir, "/tmp/a");
  EXPECT_EQ(result.options.deviceFile, "tablet.json");
  EXPECT_TRUE(result.options.json);
  // A bare race is complete by itself: ten levels, the perfect bot and the plain collect.
  const ParseResult defaults = ParseCommandLine({"race"});
  ASSERT_EQ(defaults.error, "");
  EXPECT_EQ(defaults.options.levels, 10);
  EXPECT_EQ(defaults.options.bot, BotKind::Perfect);
  EXPECT_EQ(defaults.options.collect, CollectKind::Plain);
}

TEST(CommandLineTest, EachCommandHasItsOwnHelp) {
  const ParseResult overview = ParseCommandLine({"--help"});
  EXPECT_EQ(overview.output, UsageText());
  // Each case pairs an argument list with fragments its help must contain, so the layout around
  // them may change freely.
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> shows;
  } cases[] = {
      {{"race", "--help"},
       {"Usage: rizuvizer race [OPTIONS]", "--levels N", "optional, default 10", "--bot", "--json",
        "--data-dir"}},
      {{"play", "-h"}, {"Usage: rizuvizer play", "--headless", "--levels N", "--mute"}},
      {{"screenshot", "--help"}, {"Usage: rizuvizer screenshot", "--out FILE", "--stage", ".png"}},
      {{"minigames", "--help"}, {"Usage: rizuvizer minigames", "--strokes N", "--mute"}},
      {{"--seed", "3", "run", "--help"}, {"Usage: rizuvizer run", "--frames N", "--scene FILE"}},
  };
  for (const auto& c : cases) {
    const ParseResult result = ParseCommandLine(c.args);
    // Help wins over the checks for required options: run without --scene and screenshot without
    // --out are errors, yet with --help they give none.
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.options.command, Command::Help);
    for (const std::string& text : c.shows)
      EXPECT_NE(result.output.find(text), std::string::npos) << c.args[0] << ": " << text;
    // The help of a single command must not carry the command list along.
    EXPECT_EQ(result.output.find("Commands:"), std::string::npos) << c.args[0];
  }
  const ParseResult version = ParseCommandLine({"--version"});
  // Searching backwards from position 0 can only match at the very start, so this tests the prefix
  // and leaves the version number open.
  EXPECT_EQ(version.output.rfind("rizuvizer ", 0), 0u);
}

TEST(CommandLineTest, BadArgumentsGiveOneLineErrors) {
  // The cases cover missing values, values out of range, options given to the wrong command and
  // words that are not known. Near pairs show where the lines run: a second command such as run
  // after race gets a different message from an unknown word such as fast, and --strokes 2 fails
  // for want of --headless while -1 with it fails on the range. A name that is nothing but the
  // ending, dir/.png, is refused as well.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frames"}, "--frames needs a value (see --help)"},
      {{"run", "--frames", "0", "--scene", "x"},
       "--frames takes a whole number of at least 1, not '0'"},
      {{"run", "--frames", "ten", "--scene", "x"},
       "--frames takes a whole number of at least 1, not 'ten'"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not '-1'"},
      {{"run"}, "run needs --scene FILE"},
      {{"--scene", "x"}, "--frames and --scene go with the run and screenshot commands"},
      {{"screenshot"}, "screenshot needs --out FILE (or --all DIR)"},
      {{"screenshot", "--all", "d", "--out", "a.png"},
       "--all writes every stage and hero: it takes neither --out, --stage nor --hero"},
      {{"screenshot", "--out", "a.png", "--size", "720"},
       "--size takes WIDTHxHEIGHT in pixels from 16 to 8192, not '720'"},
      {{"screenshot", "--out", "a.png", "--stage", "podium"},
       "--stage takes "
       "menu|race|waiting|onboarding|fail|win|complete|new-unlock|consent|interstitial|rewarded|"
       "banner|minigame, not 'podium'"},
      {{"play", "--out", "a.png"},
       "--out, --size, --stage, --hero and --all go with the screenshot command"},
      {{"race", "--hero", "WASP"},
       "--out, --size, --stage, --hero and --all go with the screenshot command"},
      {{"race", "--all", "d"},
       "--out, --size, --stage, --hero and --all go with the screenshot command"},
      {{"screenshot", "--out", "a.png", "--hero", "wasp"},
       "--hero takes a hero type (FLASH, DAZU, ..., WONDERWOMAN), not 'wasp'"},
      {{"race", "--headless"}, "--headless goes with the play and minigames commands"},
      {{"race", "--mute"}, "--mute goes with the play and minigames commands"},
      {{"screenshot", "--out", "a.png", "--mute"},
       "--mute goes with the play and minigames commands"},
      {{"play", "--levels", "2"}, "--levels, --bot, --collect and --json go with the race command"},
      {{"--bogus"}, "unknown argument '--bogus' (see --help)"},
      {{"race", "--bot", "lazy"}, "--bot takes perfect, human or idle, not 'lazy'"},
      {{"race", "--collect", "all"}, "--collect takes plain or triple, not 'all'"},
      {{"minigames", "--strokes", "2"}, "--strokes goes with minigames --headless"},
      {{"minigames", "--headless", "--strokes", "-1"},
       "--strokes takes a whole number from 0 to 1000, not '-1'"},
      {{"race", "--levels", "0"}, "--levels takes a whole number of at least 1, not '0'"},
      {{"--levels", "3"}, "--levels, --bot, --collect and --json go with the race command"},
      {{"race", "run"}, "give one command, not 'run' as well (see --help)"},
      {{"race", "fast"}, "unknown argument 'fast' (see --help)"},
      {{"race", "--levels"}, "--levels needs a value (see --help)"},
      {{"--seed", "1", "race", "--data-dir"}, "--data-dir needs a value (see --help)"},
      {{"race", "--device", ""}, "--device takes a device profile file (see content/devices)"},
      {{"balance", "--seeds", "1-2", "--out", "d", "--device", "phone.json"},
       "--device does not go with balance (its runs play the desktop's own device)"},
      {{"screenshot", "--out", "a.jpg"},
       "--out takes a file name ending in .png (a PNG is written), not 'a.jpg'"},
      {{"screenshot", "--out", "dir/.png"},
       "--out takes a file name ending in .png (a PNG is written), not 'dir/.png'"},
  };
  // The whole message is compared, including the quoted argument. A line that came to be accepted
  // would give an empty error and fail here too.
  for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

}  // namespace
}  // namespace app
