#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ShotStage.h"

namespace app {

enum class Command { Default, Help, Version, Run, Race, Play, Screenshot, MiniGames, Balance };

// How the race runner's player picks heroes.
enum class BotKind { Perfect, Human, Idle };

// How the race runner's player collects a win's earnings: the plain collect (which may be
// followed by an interstitial) or the triple collect behind a rewarded video.
enum class CollectKind { Plain, Triple };

struct Options {
  Command command = Command::Default;
  std::filesystem::path dataDir;     // empty: the platform default
  std::filesystem::path contentDir;  // empty: found next to the program
  std::filesystem::path deviceFile;  // a device profile; empty: the desktop's own answers
  std::optional<std::uint32_t> seed;
  int frames = 600;
  std::filesystem::path scene;
  bool verbose = false;
  // race
  int levels = 10;
  BotKind bot = BotKind::Perfect;
  CollectKind collect = CollectKind::Plain;
  bool json = false;
  // play
  bool headless = false;  // the race runner instead of the window
  // play, minigames and no command
  bool mute = false;  // the window makes no sound
  // minigames
  int strokes = 2;  // scripted brush strokes per painting game (headless)
  // screenshot (frames counts from the moment the stage is reached)
  std::filesystem::path out;
  int width = 720;
  int height = 1280;
  ShotStage stage = ShotStage::Race;
  std::optional<std::string> hero;  // a hero type's name: that hero alone on the race
  std::filesystem::path allDir;     // --all: every stage into this folder instead of --out
  // balance (levels and collect as for race; out is the report's folder)
  int firstSeed = 0;
  int lastSeed = -1;
  std::vector<std::string> bots{"perfect", "human", "idle"};
  int jobs = 0;  // runs at once; 0: one per core
};

struct ParseResult {
  Options options;
  std::string error;   // one line; empty on success
  std::string output;  // what --help or --version prints (the help of the command it follows)
};

// Parses the arguments after the program's name. Options common to every command may stand
// before or after the command; an option of another command, a second command or an unknown
// argument is an error naming it.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The program's overview: every command and the common options.
std::string UsageText();

}  // namespace app
