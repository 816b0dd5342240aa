#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Command { Default, Help, Version, Run, Race };

// How the race runner's player picks heroes.
enum class BotKind { Perfect, Human, Idle };

struct Options {
  Command command = Command::Default;
  std::filesystem::path dataDir;     // empty: the platform default
  std::filesystem::path contentDir;  // empty: found next to the program
  std::optional<std::uint32_t> seed;
  int frames = 600;
  std::filesystem::path scene;
  bool verbose = false;
  // race
  int levels = 10;
  BotKind bot = BotKind::Perfect;
  bool json = false;
};

struct ParseResult {
  Options options;
  std::string error;  // one line; empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
