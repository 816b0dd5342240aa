// The program itself, run with its home and data folders pointed at empty folders: the commands
// that promise to leave saved data alone write nothing there, and their scratch folders go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// An empty folder of the test's own under the system's temporary folder, removed afterwards.
class EmptyFolder {
 public:
  explicit EmptyFolder(const std::string& name) {
    std::random_device entropy;
    do {
      path_ = fs::temp_directory_path() / ("rizuvizer-" + name + "-" + std::to_string(entropy()));
    } while (!fs::create_directory(path_));
  }
  ~EmptyFolder() { fs::remove_all(path_); }
  EmptyFolder(const EmptyFolder&) = delete;
  EmptyFolder& operator=(const EmptyFolder&) = delete;

  const fs::path& path() const { return path_; }
  // What the folder holds, one relative path a line; empty when it holds nothing.
  std::string Listing() const {
    std::string listing;
    for (const auto& entry : fs::recursive_directory_iterator(path_))
      listing += fs::relative(entry.path(), path_).string() + "\n";
    return listing;
  }

 private:
  fs::path path_;
};

struct ProgramRun {
  int status = -1;
  std::string output;
};

// Runs the program without a display, with HOME, XDG_DATA_HOME and the temporary folder in the
// given folders, and answers its exit status and what it printed.
ProgramRun RunProgram(const std::string& args, const EmptyFolder& home, const EmptyFolder& temp,
                      const EmptyFolder& out) {
  const fs::path log = out.path() / "output.txt";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + home.path().string() +
                              "' XDG_DATA_HOME='" + (home.path() / "data").string() + "' TMPDIR='" +
                              temp.path().string() +
                              "' '" RIZUVIZER_PROGRAM "' --content-dir '" RV_CONTENT_DIR "' " +
                              args + " >'" + log.string() + "' 2>&1";
  ProgramRun run;
  run.status = std::system(command.c_str());
  std::ifstream file(log);
  std::ostringstream text;
  text << file.rdbuf();
  run.output = text.str();
  fs::remove(log);
  return run;
}

TEST(SavedDataTest, HeadlessCommandsWriteNothingOfThePlayers) {
  EmptyFolder out("out");
  const std::string shot = (out.path() / "shot.png").string();
  const struct {
    std::string args;
    std::string prints;
  } cases[] = {
      {"race --levels 1 --seed 1", "1 levels:"},
      {"minigames --headless --strokes 1", "mini-games completed"},
      {"screenshot --stage menu --frames 1 --size 64x64 --out '" + shot + "'", "wrote "},
      // No command and no display: ten levels headless, as tools/run plays them.
      {"", "10 levels:"},
  };
  for (const auto& c : cases) {
    EmptyFolder home("home");
    EmptyFolder temp("temp");
    const ProgramRun run = RunProgram(c.args, home, temp, out);
    EXPECT_EQ(run.status, 0) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.prints), std::string::npos) << c.args << "\n" << run.output;
    EXPECT_EQ(home.Listing(), "") << c.args;
    EXPECT_EQ(temp.Listing(), "") << c.args << ": the scratch folder stays";
  }
}

TEST(SavedDataTest, GivenDataFolderIsUsed) {
  EmptyFolder home("home");
  EmptyFolder temp("temp");
  EmptyFolder out("out");
  const ProgramRun run = RunProgram(
      "race --levels 1 --data-dir '" + (out.path() / "d").string() + "'", home, temp, out);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(out.Listing().find("d/"), std::string::npos) << out.Listing();
  EXPECT_EQ(home.Listing(), "");
}

}  // namespace
