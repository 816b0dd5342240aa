// The balance command run as a user runs it: a few short runs, the report made from them, and
// bad arguments that write nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Names a folder without making it. The random suffix keeps test processes that run at the same
// time out of each other's files.
fs::path FreshFolder(const std::string& name) {
  std::random_device entropy;
  return fs::temp_directory_path() /
         ("rizuvizer-balance-" + name + "-" + std::to_string(entropy()));
}

std::string ReadAll(const fs::path& file) {
  std::ifstream stream(file);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

// Runs `rizuvizer balance ARGS` and answers its exit status; what it printed goes to `log`.
int RunBalance(const std::string& args, const fs::path& log) {
  // Both display variables are unset, so the command has to work without a window system. Quotes
  // guard these paths against spaces, but `args` is pasted in as it is, so callers quote the paths
  // inside it. `2>&1` comes after the redirect to the log, so stderr lands there too.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" RIZUVIZER_PROGRAM
                              "' --content-dir '" RV_CONTENT_DIR "' balance " +
                              args + " >'" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  // std::system gives a wait status, not an exit code. An abnormal end becomes -1, which no exit
  // code equals.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The scratch folder is named when the fixture is built, made in SetUp and deleted in TearDown,
// which GoogleTest also runs after a failed ASSERT.
class BalanceCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(scratch_); }
  void TearDown() override { fs::remove_all(scratch_); }

  fs::path scratch_ = FreshFolder("scratch");
};

TEST_F(BalanceCommandTest, TheReportShowsWhatRunsJsonlHolds) {
  const fs::path out = scratch_ / "report";
  const std::string args =
      "--levels 3 --seeds 1-2 --bots perfect,idle --jobs 4 --out '" + out.string() + "'";
  ASSERT_EQ(RunBalance(args, scratch_ / "log.txt"), 0) << ReadAll(scratch_ / "log.txt");

  const std::string runs = ReadAll(out / "runs.jsonl");
  // A bot without a win gets no entry in `wins` here; reading `wins[bot]` for the report row then
  // adds it as 0.
  std::map<std::string, int> levels, wins;
  std::istringstream lines(runs);
  for (std::string line; std::getline(lines, line);) {
    const auto record = nlohmann::json::parse(line);
    for (const char* field : {"seed", "bot", "levelIndex", "level", "heroes", "segments", "outcome",
                              "raceTime", "money", "unlocked", "interstitials"})
      EXPECT_TRUE(record.contains(field)) << field << " in " << line;
    const std::string bot = record["bot"];
    ++levels[bot];
    if (record["outcome"] == "PLAYER_WINS") ++wins[bot];
  }
  // Three levels for each of the seeds 1 and 2 make 6 records per bot.
  EXPECT_EQ(levels["perfect"], 6);
  EXPECT_EQ(levels["idle"], 6);

  const std::string report = ReadAll(out / "report.html");
  for (const auto& [bot, count] : levels) {
    // The expected row is counted from runs.jsonl, so the report has to agree with the file; the 2
    // runs are the two seeds.
    const std::string row = "<td>" + bot + "</td><td class=\"runs\">2</td><td class=\"levels\">" +
                            std::to_string(count) + "</td><td class=\"wins\">" +
                            std::to_string(wins[bot]) + "</td>";
    EXPECT_NE(report.find(row), std::string::npos) << row;
  }
  EXPECT_NE(report.find("Win rate per block of 10 levels"), std::string::npos);

  // The same seeds again: the same runs.
  const fs::path again = scratch_ / "again";
  // --jobs is left out this time. The files must still match byte for byte, order of records
  // included, so the records may not depend on that option.
  ASSERT_EQ(RunBalance("--levels 3 --seeds 1-2 --bots perfect,idle --out '" + again.string() + "'",
                       scratch_ / "log.txt"),
            0);
  EXPECT_EQ(ReadAll(again / "runs.jsonl"), runs);
}

TEST_F(BalanceCommandTest, BadArgumentsGiveOneErrorAndWriteNothing) {
  const fs::path out = scratch_ / "never";
  // A regular file where a folder is wanted: "a-file/sub" cannot be made below it, and "a-file"
  // itself cannot be the output folder.
  const fs::path file = scratch_ / "a-file";
  std::ofstream(file) << "x";
  const struct {
    std::string args;
    const char* error;
  } cases[] = {
      {"--seeds 5-1 --out '" + out.string() + "'", "--seeds: the range 5-1 is empty"},
      {"--seeds 1-2 --bots perfect,robot --out '" + out.string() + "'", "unknown bot \"robot\""},
      {"--seeds 1-2 --out '" + (file / "sub").string() + "'", "cannot make the output folder"},
      {"--seeds 1-2 --out '" + file.string() + "'", "is a file"},
      {"--out '" + out.string() + "'", "balance needs --seeds A-B"},
  };
  for (const auto& c : cases) {
    const fs::path log = scratch_ / "log.txt";
    EXPECT_EQ(RunBalance(c.args, log), 2) << c.args;
    const std::string printed = ReadAll(log);
    EXPECT_NE(printed.find(c.error), std::string::npos) << printed;
    // One line break means one line of output: the error, with no usage text or log lines around
    // it.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_FALSE(fs::exists(out)) << c.args;
  }
}

}  // namespace
