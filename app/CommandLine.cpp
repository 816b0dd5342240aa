#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace app {
namespace {

// Two seconds into a stage at 60 frames per second: screens have finished their show animations.
constexpr int kScreenshotFrames = 120;

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string UsageText() {
  return R"(Usage: rizuvizer [options] [command]

Commands:
  run --frames N --scene FILE   load a scene file and run N frames headless, then print the
                                frames per second
  race --levels N [--bot perfect|human|idle] [--collect plain|triple] [--json]
                                play N levels headless with a bot as the player and print one
                                line per level and a summary (the same seed gives the same
                                levels; saved data is left alone unless --data-dir is given);
                                after a win the bot collects plainly or for a video (triple)
  play [--headless]             open the game's window and play (Space starts and continues,
                                1-5 pick heroes, Escape quits); with --headless play like the
                                race command instead (--levels, --bot, --collect and --json
                                apply)
  screenshot --out FILE [--scene race] [--frames N] [--size WxH]
                                [--stage menu|race|fail|complete]
                                draw the scene off-screen (no display needed) N frames (120)
                                after the stage is reached (default race) and write a PNG
  minigames [--headless [--strokes N]]
                                open a window and play the mini-games in their configured
                                order; with --headless play each game of the order once with
                                scripted input (N brush strokes, default 2, for a painting
                                game) and print its progress, coverage and completion
  (none)                        run the game's main scene headless

Options:
  --data-dir DIR     where the player's saved data lives
                     (default: $XDG_DATA_HOME/rizuvizer or ~/.local/share/rizuvizer)
  --content-dir DIR  the game's content folder (default: found next to the program)
  --seed N           seed of the shared random generator (tracks repeat for a seed)
  --verbose          also print the engine console's info lines
  --help             show this text
  --version          show the program's version
)";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& options = result.options;
  bool framesGiven = false;
  bool raceOptionGiven = false;
  bool shotOptionGiven = false;
  bool strokesGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value (see --help)";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options.command = Command::Help;
    } else if (arg == "--version") {
      options.command = Command::Version;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--data-dir") {
      if (!value(text)) return result;
      options.dataDir = text;
    } else if (arg == "--content-dir") {
      if (!value(text)) return result;
      options.contentDir = text;
    } else if (arg == "--seed") {
      if (!value(text)) return result;
      std::uint32_t seed = 0;
      if (!ParseNumber(text, seed)) {
        result.error = "--seed takes a whole number from 0 to 4294967295, not '" + text + "'";
        return result;
      }
      options.seed = seed;
    } else if (arg == "--frames") {
      if (!value(text)) return result;
      if (!ParseNumber(text, options.frames) || options.frames < 1) {
        result.error = "--frames takes a whole number of at least 1, not '" + text + "'";
        return result;
      }
      framesGiven = true;
    } else if (arg == "--scene") {
      if (!value(text)) return result;
      options.scene = text;
    } else if (arg == "--levels") {
      if (!value(text)) return result;
      if (!ParseNumber(text, options.levels) || options.levels < 1) {
        result.error = "--levels takes a whole number of at least 1, not '" + text + "'";
        return result;
      }
      raceOptionGiven = true;
    } else if (arg == "--bot") {
      if (!value(text)) return result;
      if (text == "perfect") {
        options.bot = BotKind::Perfect;
      } else if (text == "human") {
        options.bot = BotKind::Human;
      } else if (text == "idle") {
        options.bot = BotKind::Idle;
      } else {
        result.error = "--bot takes perfect, human or idle, not '" + text + "'";
        return result;
      }
      raceOptionGiven = true;
    } else if (arg == "--collect") {
      if (!value(text)) return result;
      if (text == "plain") {
        options.collect = CollectKind::Plain;
      } else if (text == "triple") {
        options.collect = CollectKind::Triple;
      } else {
        result.error = "--collect takes plain or triple, not '" + text + "'";
        return result;
      }
      raceOptionGiven = true;
    } else if (arg == "--json") {
      options.json = true;
      raceOptionGiven = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--strokes") {
      if (!value(text)) return result;
      if (!ParseNumber(text, options.strokes) || options.strokes < 0 || options.strokes > 1000) {
        result.error = "--strokes takes a whole number from 0 to 1000, not '" + text + "'";
        return result;
      }
      strokesGiven = true;
    } else if (arg == "--out") {
      if (!value(text)) return result;
      options.out = text;
      shotOptionGiven = true;
    } else if (arg == "--size") {
      if (!value(text)) return result;
      const std::size_t x = text.find('x');
      if (x == std::string::npos || !ParseNumber(text.substr(0, x), options.width) ||
          !ParseNumber(text.substr(x + 1), options.height) || options.width < 16 ||
          options.height < 16 || options.width > 8192 || options.height > 8192) {
        result.error = "--size takes WIDTHxHEIGHT in pixels from 16 to 8192, not '" + text + "'";
        return result;
      }
      shotOptionGiven = true;
    } else if (arg == "--stage") {
      if (!value(text)) return result;
      if (text == "menu") {
        options.stage = ShotStage::Menu;
      } else if (text == "race") {
        options.stage = ShotStage::Race;
      } else if (text == "fail") {
        options.stage = ShotStage::Fail;
      } else if (text == "complete") {
        options.stage = ShotStage::Complete;
      } else {
        result.error = "--stage takes menu, race, fail or complete, not '" + text + "'";
        return result;
      }
      shotOptionGiven = true;
    } else if (arg == "run" || arg == "race" || arg == "play" || arg == "screenshot" ||
               arg == "minigames") {
      if (options.command != Command::Default) {
        result.error = "give one command, not '" + arg + "' as well (see --help)";
        return result;
      }
      options.command = arg == "run"         ? Command::Run
                        : arg == "race"      ? Command::Race
                        : arg == "play"      ? Command::Play
                        : arg == "minigames" ? Command::MiniGames
                                             : Command::Screenshot;
    } else {
      result.error = "unknown argument '" + arg + "' (see --help)";
      return result;
    }
  }
  const bool shot = options.command == Command::Screenshot;
  const bool racing =
      options.command == Command::Race || (options.command == Command::Play && options.headless);
  if (options.command == Command::Run && options.scene.empty()) {
    result.error = "run needs --scene FILE";
  } else if (options.command != Command::Run && !shot && (framesGiven || !options.scene.empty())) {
    result.error = "--frames and --scene go with the run and screenshot commands";
  } else if (!racing && raceOptionGiven) {
    result.error = "--levels, --bot, --collect and --json go with the race command";
  } else if (options.headless && options.command != Command::Play &&
             options.command != Command::MiniGames) {
    result.error = "--headless goes with the play and minigames commands";
  } else if (strokesGiven && !(options.command == Command::MiniGames && options.headless)) {
    result.error = "--strokes goes with minigames --headless";
  } else if (!shot && shotOptionGiven) {
    result.error = "--out, --size and --stage go with the screenshot command";
  } else if (shot && options.out.empty()) {
    result.error = "screenshot needs --out FILE";
  } else if (shot) {
    if (options.scene.empty()) options.scene = "race";
    if (!framesGiven) options.frames = kScreenshotFrames;
  }
  return result;
}

}  // namespace app
