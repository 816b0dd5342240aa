// The program run with each sample device profile: every profile takes its own branch of the
// SDK's start-up, seen in what the program prints and in the analytics it writes. A broken
// profile stops the program with one line naming the file and the key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Owns a temporary folder for as long as the object lives. Copying is deleted because two owners
// would each remove the same folder, the first while the other still uses it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device entropy;
    // create_directory returns false when the name already exists, so a clash draws another number
    // and the loop ends only on a folder this object made itself. Other failures throw.
    do {
      path_ = fs::temp_directory_path() / ("rizuvizer-device-" + std::to_string(entropy()));
    } while (!fs::create_directory(path_));
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened reads as an empty string, so a run that wrote no analytics passes
// every check for absent text and fails every check for present text.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ProgramRun {
  // Holds what std::system returns, which is not a plain exit code on POSIX; the tests only
  // compare it with zero.
  int status = -1;
  std::string output;     // stdout and stderr
  std::string analytics;  // the data folder's analytics.jsonl
};

// One level of the race with the profile, in a fresh data folder, with no secrets file and no
// setting from the environment.
ProgramRun RaceWith(const fs::path& profile) {
  // The folder goes when this function returns, so both files are read into strings before that.
  ScratchFolder folder;
  const fs::path log = folder.path() / "output.txt";
  // The program and content paths are string literals joined at compile time. Single quotes keep a
  // path with spaces one shell word, and 2>&1 has to follow the redirection to the log so that
  // stderr lands there too.
  const std::string command =
      "env -u RV_ATTRIBUTION_CONVERSION -u RV_REMOTE_CONFIG_SOURCE RV_SECRETS_FILE=/nonexistent "
      "'" RIZUVIZER_PROGRAM "' race --levels 1 --seed 1 --verbose --content-dir '" RV_CONTENT_DIR
      "' --data-dir '" +
      (folder.path() / "data").string() + "' --device '" + profile.string() + "' >'" +
      log.string() + "' 2>&1";
  ProgramRun run;
  run.status = std::system(command.c_str());
  run.output = ReadText(log);
  run.analytics = ReadText(folder.path() / "data" / "analytics.jsonl");
  return run;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each of these four texts is required by one case below and forbidden in another. If the
// program's wording changes, the requiring case fails, so the forbidding one cannot go on passing
// unnoticed.
constexpr const char* kNoTablet = R"({"kind":"event","name":"no_tablet"})";
constexpr const char* kTrackingOn = "[Facebook] SetAdvertiserTrackingEnabled true";
constexpr const char* kUninstallToken = "[AppsFlyer] uninstall tracking token set";
constexpr const char* kRemoteConfigDown = "Remote configuration did not start";

TEST(DeviceProfileProgramTest, EachSampleTakesItsBranch) {
  // An empty list checks nothing. The file is named without its extension, which the loop adds:
  // "phone" becomes devices/phone.json.
  struct Case {
    const char* file;
    std::vector<std::string> outputHas, outputLacks, analyticsHas, analyticsLacks;
  };
  const Case cases[] = {
      {"phone",
       {"device profile phone.json: the desktop"},
       {kTrackingOn, kUninstallToken, kRemoteConfigDown},
       {kNoTablet, R"("name":"ad_network","value":"organic")"},
       {}},
      {"tablet", {"1600x2560 pixels, 10.59 inches"}, {}, {R"("kind":"consent")"}, {kNoTablet}},
      // No Google services: the analytics bridge is never reached.
      {"huawei-only",
       {"Huawei services only"},
       {},
       {},
       {R"("kind":"event")", R"("kind":"consent")"}},
      {"tracking-allowed", {kTrackingOn}, {}, {kNoTablet}, {}},
      {"with-push", {kUninstallToken}, {}, {}, {}},
      {"with-campaign",
       {},
       {},
       {R"("name":"ad_network","value":"sim_network")",
        R"("name":"campaign","value":"spring_launch")"},
       {}},
      {"debug-purchase", {"debug.purchase.quokit=enabled"}, {}, {kNoTablet}, {}},
      {"remote-config-failure", {kRemoteConfigDown}, {}, {kNoTablet}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ProgramRun run =
        RaceWith(fs::path(RV_CONTENT_DIR) / "devices" / (std::string(c.file) + ".json"));
    // Ends the whole test at the first profile whose run fails, since its texts would mean little;
    // the expectations below carry on and report every mismatch.
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "1 levels:")) << run.output;
    for (const std::string& part : c.outputHas) EXPECT_TRUE(Has(run.output, part)) << part;
    for (const std::string& part : c.outputLacks) EXPECT_FALSE(Has(run.output, part)) << part;
    for (const std::string& part : c.analyticsHas)
      EXPECT_TRUE(Has(run.analytics, part)) << part << "\n" << run.analytics;
    for (const std::string& part : c.analyticsLacks)
      EXPECT_FALSE(Has(run.analytics, part)) << part << "\n" << run.analytics;
  }
}

TEST(DeviceProfileProgramTest, ABrokenProfileStopsTheProgramNamingTheFileAndTheKey) {
  ScratchFolder folder;
  // Each text has one defect, and the message is matched as a substring, so it may run on after
  // the part given here. The misspelt "remoteConfg" is deliberate: an unknown key must be
  // reported, not ignored.
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {R"({"huaweiOnly": "yes"})", R"("huaweiOnly" is not true or false)"},
      {R"({"display": {"widthPixels": 1080, "heightPixels": 2340, "xdpi": 0, "ydpi": 400}})",
       R"("display.xdpi" is out of range)"},
      {R"({"display": {"widthPixels": 1080, "heightPixels": 2340, "xdpi": 400}})",
       R"("display.ydpi" is missing)"},
      {R"({"advertisingTracking": "sometimes"})", R"("advertisingTracking" is not "limited")"},
      {R"({"systemProperties": {"debug.purchase.quokit": 1}})",
       R"("systemProperties.debug.purchase.quokit" is not a text)"},
      {R"({"remoteConfg": "fails"})", R"("remoteConfg" is not a key of a device profile)"},
      {"[1, 2]", "a device profile is a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const fs::path file = folder.path() / "broken.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program starts. Opening truncates, so each case replaces the one before.
    std::ofstream(file) << c.text;
    const ProgramRun run = RaceWith(file);
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(Has(run.output, "rizuvizer: " + file.string() + ": " + c.says)) << run.output;
    EXPECT_FALSE(Has(run.output, "1 levels:"));
  }
  // Nothing creates none.json. Only the path and a colon are expected, leaving the reason's
  // wording free.
  const ProgramRun missing = RaceWith(folder.path() / "none.json");
  EXPECT_NE(missing.status, 0);
  EXPECT_TRUE(Has(missing.output, (folder.path() / "none.json").string() + ": ")) << missing.output;
}

}  // namespace
