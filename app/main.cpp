#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/MiniGamesCommand.h"
#include "app/PlayWindow.h"
#include "app/RaceRunner.h"
#include "app/Screenshot.h"
#include "app/balance/BalanceRun.h"
#include "platform/engine/Console.h"
#include "platform/engine/Random.h"

namespace {

// The content folder: given on the command line, or the first "content" folder found walking up
// from the program's own folder (a build tree sits inside the checkout), or the working folder's.
std::filesystem::path FindContentDir(const app::Options& options, const char* argv0) {
  if (!options.contentDir.empty()) return options.contentDir;
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0, error);
  for (auto dir = self.parent_path(); !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path()) {
    if (std::filesystem::is_directory(dir / "content" / "scenes", error)) return dir / "content";
  }
  return std::filesystem::current_path(error) / "content";
}

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// No command: the game in its window, or without a display ten levels headless with a bot that
// plays like a person.
int PlayTheGame(app::Options options, const std::filesystem::path& contentDir) {
  if (DisplayAvailable()) return app::RunPlayWindow(options, contentDir);
  std::fputs(
      "rizuvizer: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): playing 10 levels "
      "headless with --bot human.\n",
      stderr);
  options.levels = 10;
  options.bot = app::BotKind::Human;
  return app::RunRaces(options, contentDir);
}

// The balance command plays every run as a race process of this same program.
int RunBalance(const app::Options& options, const char* argv0) {
  app::balance::BalancePlan plan;
  plan.levels = options.levels;
  plan.firstSeed = options.firstSeed;
  plan.lastSeed = options.lastSeed;
  plan.bots = options.bots;
  plan.collect = options.collect == app::CollectKind::Triple ? "triple" : "plain";
  plan.out = options.out;
  plan.contentDir = options.contentDir;
  plan.processes = options.jobs;
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0, error);
  return app::balance::RunBalance(plan, self);
}

int Main(int argc, char** argv) {
  const app::ParseResult parsed =
      app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "rizuvizer: %s\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  rv::Console::SetVerbose(options.verbose);
  if (options.seed) rv::Random::Shared().InitState(*options.seed);

  switch (options.command) {
    case app::Command::Help:
    case app::Command::Version:
      std::fputs(parsed.output.c_str(), stdout);
      return 0;
    case app::Command::Run:
      return app::RunHeadless(options, FindContentDir(options, argv[0]), options.scene);
    case app::Command::Race:
      return app::RunRaces(options, FindContentDir(options, argv[0]));
    case app::Command::Play:
      if (options.headless) return app::RunRaces(options, FindContentDir(options, argv[0]));
      return app::RunPlayWindow(options, FindContentDir(options, argv[0]));
    case app::Command::Screenshot:
      return app::RunScreenshot(options, FindContentDir(options, argv[0]));
    case app::Command::MiniGames:
      return app::RunMiniGames(options, FindContentDir(options, argv[0]));
    case app::Command::Balance:
      return RunBalance(options, argv[0]);
    case app::Command::Default:
      break;
  }
  return PlayTheGame(options, FindContentDir(options, argv[0]));
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime of this compiler takes some dynamic TLS blocks (of the GL driver the
// program loads) for blocks with an old glibc header and reads a wild range from them, so its
// leak check at exit can crash. It is told not to follow __tls_get_addr; ASAN_OPTIONS still
// decides when it names the flag.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rizuvizer: %s\n", error.what());
    return 1;
  }
}
