/*
 * Turns the program's arguments into an Options value, or into one error line or a text to print.
 * CLI11 first sorts the arguments into the raw strings and flags of GivenText. ConvertValues then
 * turns the strings into typed values, and CheckCombination refuses options that do not fit the
 * command and fills in the screenshot defaults. Both return the first problem as a sentence and an
 * empty string when there is none. The order matters: the combination check reads the command and
 * the values already converted.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "app/balance/BalanceRun.h"
#include "game/heroes/HeroType.h"

namespace app {
namespace {

// Two seconds into a stage at 60 frames per second: screens have finished their show animations.
constexpr int kScreenshotFrames = 120;

// The common options are registered on the program and not on each command, so a command's
// generated option list lacks them; this text stands in for them.
constexpr const char* kCommonOptionsFooter =
    "Every command also takes --data-dir DIR, --content-dir DIR, --seed N, --device FILE and\n"
    "--verbose (see rizuvizer --help).";

// A command's help: its usage line, what it does, its options, and where the common ones are.
class CommandHelp final : public CLI::Formatter {
 public:
  // The left column holds an option's name and its value choices, so it has to be wide enough for
  // entries such as "--bot perfect|human|idle".
  CommandHelp() { column_width(36); }
  // Lists just the options registered on the command itself, through make_groups; the footer adds
  // the common ones.
  std::string make_help(const CLI::App* command, std::string name,
                        CLI::AppFormatMode mode) const override {
    return make_usage(command, std::move(name)) + "\n" + command->get_description() + "\n" +
           make_groups(command, mode) + "\n" + command->get_footer() + "\n";
  }
};

// Accepts the text only when from_chars consumes all of it: "12x" stops at the x and fails, as do
// an empty text, a leading space, a plus sign and a value too large for T. For "12x" out has
// already become 12, so callers must not use it after a false result.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The case of the extension does not matter, so "shot.PNG" passes. A bare ".png" is refused,
// because std::filesystem reads a name that merely starts with a dot as having no extension.
bool EndsWithPng(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // The lambda takes unsigned char because std::tolower is undefined for the negative char values
  // that non-ASCII bytes can have.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png" && !file.stem().empty();
}

// The arguments as given. CLI11 splits them into commands and options; the values are converted
// and checked afterwards, so that every message is the program's own.
struct GivenText {
  // Commands that share an option name share the field as well: frames serves run and screenshot,
  // and out is a file for screenshot but a folder for balance. An empty string does not tell
  // whether the option was given; CommandTree::Given does.
  std::string dataDir, contentDir, device, seed, frames, scene, levels, bot, collect, strokes, out,
      size, stage, hero, seeds, bots, jobs, all;
  bool verbose = false, version = false, json = false, headless = false, mute = false;
};

// The command tree: each command with the options it takes (shown in its --help), and every
// command option once more, hidden, on the program itself, so that one given to no command or to
// the wrong one is still recognised and the message can say where it belongs.
class CommandTree {
 public:
  CommandTree() : app_("", "rizuvizer") {
    // Arguments that match nothing are kept for remaining() instead of raising an error, which
    // lets ParseCommandLine word the message. Set before the commands are added, since CLI11
    // passes this setting on to a subcommand when it is created.
    app_.allow_extras();
    // No command is allowed and means the default one. Once a command has been taken, a second
    // command name is no longer matched and ends up among the leftover arguments.
    app_.require_subcommand(0, 1);
    AddCommonOptions();
    AddRun();
    AddRace();
    AddPlay();
    AddScreenshot();
    AddMiniGames();
    AddBalance();
    AddHiddenCommandOptions();
    // After the commands: each command keeps the formatter it was created with.
    app_.formatter_fn([](const CLI::App*, std::string, CLI::AppFormatMode) { return UsageText(); });
  }

  CLI::App& app() { return app_; }
  // The CLI11 options write into this object through references, so it holds the user's values
  // only after app() has parsed.
  GivenText& given() { return given_; }

  // True when the option was given in any place it is registered. In "race --levels 5" the race
  // command's own option counts it, in "--levels 5 race" the hidden one on the program does; both
  // make this true. A name that was never registered gives false.
  bool Given(const std::string& name) const {
    const auto found = options_.find(name);
    if (found == options_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [](const CLI::Option* option) { return option->count() > 0; });
  }

  // The command named on the command line, or null.
  CLI::App* Chosen() const {
    // At most one command can have parsed, because of require_subcommand(0, 1), so the order of
    // the search does not matter.
    for (CLI::App* command : commands_) {
      if (command->parsed()) return command;
    }
    return nullptr;
  }

  // Has to list the same names as the AddCommand calls and CommandNamed. A command left out here
  // would, when given as a second command, be reported as an unknown argument.
  static bool IsCommandName(const std::string& arg) {
    return arg == "run" || arg == "race" || arg == "play" || arg == "screenshot" ||
           arg == "minigames" || arg == "balance";
  }

 private:
  // The returned pointer is owned by app_ and stays valid as long as the tree does.
  CLI::App* AddCommand(const std::string& name, const std::string& description) {
    CLI::App* command = app_.add_subcommand(name, description);
    command->fallthrough();  // the common options may follow the command
    command->footer(kCommonOptionsFooter);
    // Each command gets its own formatter, because the program's formatter ignores what it is
    // asked about and returns the overview of all commands.
    command->formatter(std::make_shared<CommandHelp>());
    command->set_help_flag("-h,--help", "show this text");
    commands_.push_back(command);
    return command;
  }

  // Binds the option to a string, so CLI11 has nothing to convert and a malformed number gets
  // through to ConvertValues. The option is appended to a list because one name may be registered
  // several times: "--frames" ends up with three entries, from run, from screenshot and the hidden
  // one. The type name replaces CLI11's own word for the value in the help.
  void Value(CLI::App& on, const std::string& name, std::string& into, const std::string& type,
             const std::string& description) {
    options_[name].push_back(on.add_option(name, into, description)->type_name(type));
  }
  void Flag(CLI::App& on, const std::string& name, bool& into, const std::string& description) {
    options_[name].push_back(on.add_flag(name, into, description));
  }

  // Registered on the program alone; a common option written after a command gets here because
  // AddCommand turns on fallthrough.
  void AddCommonOptions() {
    Value(app_, "--data-dir", given_.dataDir, "DIR", "where the player's saved data lives");
    Value(app_, "--content-dir", given_.contentDir, "DIR", "the game's content folder");
    Value(app_, "--seed", given_.seed, "N", "seed of the shared random generator");
    Value(app_, "--device", given_.device, "FILE", "a device profile (JSON) the SDK asks");
    Flag(app_, "--verbose", given_.verbose, "also print the engine console's info lines");
    Flag(app_, "--version", given_.version, "show the program's version");
  }

  void AddRun() {
    CLI::App& run = *AddCommand(
        "run", "Loads a scene file and runs N frames headless, then prints the frames per second.");
    Value(run, "--frames", given_.frames, "N", "frames to run (default 600)");
    // "Required" is only text here: CheckCombination enforces it, so that the message is worded by
    // the program.
    Value(run, "--scene", given_.scene, "FILE", "the scene file (required)");
  }

  // Shared by race and play. That play accepts these only together with --headless is not known to
  // CLI11; CheckCombination enforces it.
  void AddRaceOptions(CLI::App& on) {
    Value(on, "--levels", given_.levels, "N", "levels to play (optional, default 10)");
    Value(on, "--bot", given_.bot, "perfect|human|idle",
          "how the bot picks heroes (default perfect)");
    Value(on, "--collect", given_.collect, "plain|triple",
          "after a win, collect plainly or for a video (default plain)");
    Flag(on, "--json", given_.json, "print JSON: one object per level and the summary");
  }

  void AddRace() {
    CLI::App& race = *AddCommand(
        "race",
        "Plays levels headless with a bot as the player and prints one line per level and a\n"
        "summary. The same seed gives the same levels; saved data is left alone unless\n"
        "--data-dir is given.");
    AddRaceOptions(race);
  }

  void AddPlay() {
    CLI::App& play = *AddCommand(
        "play",
        "Opens the game's window and plays (Space starts and continues, 1-5 pick heroes,\n"
        "F12 saves the frame, Escape quits); with --headless plays like the race command,\n"
        "whose options then apply.");
    Flag(play, "--headless", given_.headless, "play like the race command, without a window");
    Flag(play, "--mute", given_.mute, "make no sound");
    AddRaceOptions(play);
  }

  void AddScreenshot() {
    CLI::App& shot = *AddCommand(
        "screenshot",
        "Draws the scene off-screen (no display needed) N frames after the stage is reached\n"
        "and writes a PNG.");
    Value(shot, "--out", given_.out, "FILE", "the PNG file to write (required, ends in .png)");
    Value(shot, "--scene", given_.scene, "NAME|FILE", "the scene (default race)");
    // The field is shared with run, whose default is 600; CheckCombination puts in 120 when a
    // screenshot is asked for without --frames.
    Value(shot, "--frames", given_.frames, "N", "frames after the stage is reached (default 120)");
    Value(shot, "--size", given_.size, "WxH", "the frame's size in pixels (default 720x1280)");
    // The choices come from the same function as the error text in ConvertValues, so the help and
    // the message agree.
    Value(shot, "--stage", given_.stage, std::string(ShotStageChoices()),
          "the stage a player meets (default race)");
    Value(shot, "--hero", given_.hero, "TYPE",
          "one hero alone on the race: its figure, name and powers, its button, its racer");
    Value(shot, "--all", given_.all, "DIR",
          "every stage and every hero, each into DIR/stage-NAME.png or DIR/hero-TYPE.png");
  }

  void AddMiniGames() {
    CLI::App& games = *AddCommand(
        "minigames",
        "Opens a window and plays the mini-games in their configured order; with --headless\n"
        "plays each game of the order once with scripted input and prints its progress,\n"
        "coverage and completion (saved data is left alone unless --data-dir is given).");
    Flag(games, "--headless", given_.headless, "scripted input, without a window");
    Flag(games, "--mute", given_.mute, "make no sound");
    Value(games, "--strokes", given_.strokes, "N",
          "brush strokes for a painting game (default 2; with --headless)");
  }

  void AddBalance() {
    CLI::App& balance = *AddCommand(
        "balance",
        "Plays the seeds with each bot headless, several runs at once (each a race process with\n"
        "its own data folder), and writes DIR/report.html (plots of win rates, race times,\n"
        "money against upgrade prices, unlocks, adverts and where the player loses) and\n"
        "DIR/runs.jsonl (one record per level and run: seed, bot and the race --json fields).");
    Value(balance, "--seeds", given_.seeds, "A-B", "the seeds to play (required)");
    // Uses the same field as screenshot's --out, but names a folder here, so the .png check must
    // stay on the screenshot path.
    Value(balance, "--out", given_.out, "DIR", "the report's folder (required)");
    Value(balance, "--levels", given_.levels, "N", "levels per run (optional, default 10)");
    Value(balance, "--bots", given_.bots, "LIST",
          "bots to play, comma-separated (default perfect,human,idle)");
    Value(balance, "--collect", given_.collect, "plain|triple",
          "after a win, collect plainly or for a video (default plain)");
    Value(balance, "--jobs", given_.jobs, "N", "runs at once (default: one per core)");
  }

  // An empty group name keeps an option out of CLI11's help. In "play --size 100x100" the play
  // command does not know --size, the argument falls through to the hidden option, and
  // CheckCombination can answer that --size goes with screenshot; without it the user would read
  // "unknown argument". A new command option has to be added here, and in ValueField if it takes a
  // value.
  void AddHiddenCommandOptions() {
    for (const char* name :
         {"--frames", "--scene", "--levels", "--bot", "--collect", "--strokes", "--out", "--size",
          "--stage", "--hero", "--seeds", "--bots", "--jobs", "--all"}) {
      // The same string as the command's own option uses, so the value reaches ConvertValues
      // whichever of the two matched.
      std::string& into = *ValueField(name);
      options_[name].push_back(app_.add_option(name, into)->group(""));
    }
    // The flags are handled apart from the options above because they bind to bool fields and take
    // no value.
    for (const auto& [name, into] :
         {std::pair{"--json", &given_.json}, std::pair{"--headless", &given_.headless},
          std::pair{"--mute", &given_.mute}}) {
      options_[name].push_back(app_.add_flag(name, *into)->group(""));
    }
  }

  std::string* ValueField(const std::string& name) {
    const std::map<std::string, std::string*> fields = {
        {"--frames", &given_.frames},   {"--scene", &given_.scene},
        {"--levels", &given_.levels},   {"--bot", &given_.bot},
        {"--collect", &given_.collect}, {"--strokes", &given_.strokes},
        {"--out", &given_.out},         {"--size", &given_.size},
        {"--stage", &given_.stage},     {"--hero", &given_.hero},
        {"--seeds", &given_.seeds},     {"--bots", &given_.bots},
        {"--jobs", &given_.jobs},       {"--all", &given_.all}};
    // Throws std::out_of_range for a name missing from the map, so the map must cover the whole
    // list in AddHiddenCommandOptions. The tree is built outside ParseCommandLine's try block, so
    // such a mismatch would escape to its caller on every start.
    return fields.at(name);
  }

  CLI::App app_;
  GivenText given_;
  // Raw pointers, here and in options_, to objects that app_ owns; they are valid for the life of
  // the tree.
  std::vector<CLI::App*> commands_;
  std::map<std::string, std::vector<CLI::Option*>> options_;
};

// Expects the name of a registered command: the last line answers Screenshot for whatever was not
// matched before it, so a new command needs its own line.
Command CommandNamed(const std::string& name) {
  if (name == "run") return Command::Run;
  if (name == "race") return Command::Race;
  if (name == "play") return Command::Play;
  if (name == "minigames") return Command::MiniGames;
  if (name == "balance") return Command::Balance;
  return Command::Screenshot;
}

// Converts the values given; the first that does not fit names itself. Empty when all fit.
std::string ConvertValues(const CommandTree& tree, const GivenText& given, Options& options) {
  // Joins the rule and the offending text: "--frames takes a whole number of at least 1, not '0'".
  const auto bad = [](const std::string& what, const std::string& text) {
    return what + ", not '" + text + "'";
  };
  if (tree.Given("--seed")) {
    // Parsed into a local because options.seed is optional and must stay unset when no seed was
    // given. The unsigned type makes "-1" fail, and 4294967296 fails as out of range.
    std::uint32_t seed = 0;
    if (!ParseNumber(given.seed, seed))
      return bad("--seed takes a whole number from 0 to 4294967295", given.seed);
    options.seed = seed;
  }
  // Without the option the test stops at Given and the default in Options stays. ParseNumber
  // writes straight into options, so after an error the options may be partly filled and must not
  // be used.
  if (tree.Given("--frames") && (!ParseNumber(given.frames, options.frames) || options.frames < 1))
    return bad("--frames takes a whole number of at least 1", given.frames);
  if (tree.Given("--levels") && (!ParseNumber(given.levels, options.levels) || options.levels < 1))
    return bad("--levels takes a whole number of at least 1", given.levels);
  if (tree.Given("--bot")) {
    const std::map<std::string, BotKind> bots = {
        {"perfect", BotKind::Perfect}, {"human", BotKind::Human}, {"idle", BotKind::Idle}};
    const auto found = bots.find(given.bot);
    if (found == bots.end()) return bad("--bot takes perfect, human or idle", given.bot);
    options.bot = found->second;
  }
  if (tree.Given("--collect")) {
    if (given.collect != "plain" && given.collect != "triple")
      return bad("--collect takes plain or triple", given.collect);
    options.collect = given.collect == "plain" ? CollectKind::Plain : CollectKind::Triple;
  }
  if (tree.Given("--strokes") && (!ParseNumber(given.strokes, options.strokes) ||
                                  options.strokes < 0 || options.strokes > 1000))
    return bad("--strokes takes a whole number from 0 to 1000", given.strokes);
  if (tree.Given("--size")) {
    // Splits at the first lower-case x: "720x1280" gives 720 and 1280. "720x" fails on its empty
    // height, "1x2x3" on the height "2x3", and "720X1280" for want of a separator.
    const std::size_t x = given.size.find('x');
    if (x == std::string::npos || !ParseNumber(given.size.substr(0, x), options.width) ||
        !ParseNumber(given.size.substr(x + 1), options.height) || options.width < 16 ||
        options.height < 16 || options.width > 8192 || options.height > 8192)
      return bad("--size takes WIDTHxHEIGHT in pixels from 16 to 8192", given.size);
  }
  if (tree.Given("--stage")) {
    const std::optional<ShotStage> stage = ShotStageNamed(given.stage);
    if (!stage) return bad("--stage takes " + std::string(ShotStageChoices()), given.stage);
    options.stage = *stage;
  }
  if (tree.Given("--hero")) {
    // The lookup only checks the name; the options keep the text, not the enumeration value.
    if (!game::HeroTypeFromName(given.hero))
      return bad("--hero takes a hero type (FLASH, DAZU, ..., WONDERWOMAN)", given.hero);
    options.hero = given.hero;
  }
  std::string error;
  // The balance parsers put their own message into error, so it is returned as it is and not
  // passed through bad.
  if (tree.Given("--seeds") &&
      !balance::ParseSeedRange(given.seeds, options.firstSeed, options.lastSeed, error))
    return error;
  if (tree.Given("--bots") && !balance::ParseBotList(given.bots, options.bots, error)) return error;
  // The default of 0, one run per core, can be had only by leaving the option out; an explicit 0
  // is refused.
  if (tree.Given("--jobs") &&
      (!ParseNumber(given.jobs, options.jobs) || options.jobs < 1 || options.jobs > 256))
    return bad("--jobs takes a whole number from 1 to 256", given.jobs);
  // The remaining values are copied whether given or not, since an empty path already means the
  // default or "not given" to the code that reads them.
  options.dataDir = given.dataDir;
  options.contentDir = given.contentDir;
  // An empty deviceFile means the desktop's own answers, so an explicit but empty --device would
  // otherwise be ignored without a word.
  if (tree.Given("--device") && given.device.empty())
    return "--device takes a device profile file (see content/devices)";
  options.deviceFile = given.device;
  options.scene = given.scene;
  options.out = given.out;
  options.allDir = given.all;
  options.verbose = given.verbose;
  options.json = given.json;
  options.headless = given.headless;
  options.mute = given.mute;
  return "";
}

// The balance command's options: its own, and the race options that apply to every run.
std::string CheckBalance(const CommandTree& tree, const Options& options) {
  // The missing requirements are reported first, then the options that have a reason or a
  // replacement worth naming, and last the rest with one common message. --content-dir and
  // --verbose pass, as they apply to balance too.
  if (!tree.Given("--seeds")) return "balance needs --seeds A-B";
  if (options.out.empty()) return "balance needs --out DIR";
  if (tree.Given("--bot") || tree.Given("--json"))
    return "--bot and --json go with the race command (balance takes --bots LIST)";
  if (tree.Given("--seed"))
    return "--seed does not go with balance (it plays the seeds of --seeds)";
  if (tree.Given("--device"))
    return "--device does not go with balance (its runs play the desktop's own device)";
  if (tree.Given("--data-dir"))
    return "--data-dir does not go with balance (every run keeps its data in a folder of its own)";
  if (tree.Given("--frames") || !options.scene.empty() || tree.Given("--size") ||
      tree.Given("--stage") || tree.Given("--strokes") || tree.Given("--hero") ||
      tree.Given("--all") || options.headless || options.mute)
    return "balance takes --seeds, --out, --levels, --bots, --collect and --jobs";
  return "";
}

// Which options go with which command; the defaults that depend on the command.
std::string CheckCombination(const CommandTree& tree, Options& options) {
  const Command command = options.command;
  // Balance is checked apart and returns here, because it shares --out with screenshot and
  // --levels and --collect with race, which the checks below would refuse.
  if (command == Command::Balance) return CheckBalance(tree, options);
  if (tree.Given("--seeds") || tree.Given("--bots") || tree.Given("--jobs"))
    return "--seeds, --bots and --jobs go with the balance command";
  const bool shot = command == Command::Screenshot;
  // A headless play counts as a race: "play --headless --levels 5" passes while "play --levels 5"
  // is refused.
  const bool racing = command == Command::Race || (command == Command::Play && options.headless);
  const bool framesGiven = tree.Given("--frames");
  // Asks whether the options were given instead of comparing values, so that "--levels 10", equal
  // to the default, is still refused with the wrong command.
  const bool raceOptionGiven = tree.Given("--levels") || tree.Given("--bot") ||
                               tree.Given("--collect") || tree.Given("--json");
  const bool shotOptionGiven = tree.Given("--out") || tree.Given("--size") ||
                               tree.Given("--stage") || tree.Given("--hero") || tree.Given("--all");
  if (command == Command::Run && options.scene.empty()) return "run needs --scene FILE";
  if (command != Command::Run && !shot && (framesGiven || !options.scene.empty()))
    return "--frames and --scene go with the run and screenshot commands";
  if (!racing && raceOptionGiven)
    return "--levels, --bot, --collect and --json go with the race command";
  if (options.headless && command != Command::Play && command != Command::MiniGames)
    return "--headless goes with the play and minigames commands";
  // No command plays the game too, so it may be muted.
  if (options.mute && command != Command::Play && command != Command::MiniGames &&
      command != Command::Default)
    return "--mute goes with the play and minigames commands";
  if (tree.Given("--strokes") && !(command == Command::MiniGames && options.headless))
    return "--strokes goes with minigames --headless";
  if (!shot && shotOptionGiven)
    return "--out, --size, --stage, --hero and --all go with the screenshot command";
  // What follows concerns screenshots only: the options --all excludes, the required output file
  // and the defaults.
  if (!shot) return "";
  // With --all the file names are made from the stages and heroes, so --out and its .png check do
  // not apply, while --size, --frames and --scene still do.
  if (!options.allDir.empty()) {
    if (tree.Given("--out") || tree.Given("--stage") || tree.Given("--hero"))
      return "--all writes every stage and hero: it takes neither --out, --stage nor --hero";
    if (options.scene.empty()) options.scene = "race";
    // Options starts with 600 frames, which is meant for run. Without --frames a screenshot gets
    // 120 instead; "--frames 30" stays 30.
    if (!framesGiven) options.frames = kScreenshotFrames;
    return "";
  }
  if (options.out.empty()) return "screenshot needs --out FILE (or --all DIR)";
  if (!EndsWithPng(options.out))
    return "--out takes a file name ending in .png (a PNG is written), not '" +
           options.out.string() + "'";
  if (options.scene.empty()) options.scene = "race";
  if (!framesGiven) options.frames = kScreenshotFrames;
  return "";
}

}  // namespace

// Printed for --help without a command. The text is written by hand, apart from the descriptions
// in CommandTree and the defaults in Options, so a change to an option or a default has to be made
// here too.
std::string UsageText() {
  return R"(Usage: rizuvizer [options] [command]

Commands:
  run --frames N --scene FILE   load a scene file and run N frames headless, then print the
                                frames per second
  race [--levels N] [--bot perfect|human|idle] [--collect plain|triple] [--json]
                                play N levels (default 10) headless with a bot as the player
                                and print one line per level and a summary (the same seed gives
                                the same levels; saved data is left alone unless --data-dir is
                                given); after a win the bot collects plainly or for a video
                                (triple)
  play [--headless] [--mute]    open the game's window and play (Space starts and continues,
                                1-5 pick heroes, Escape quits; --mute: no sound); with
                                --headless play like the race command instead (--levels,
                                --bot, --collect and --json apply)
  screenshot --out FILE.png [--scene race] [--frames N] [--size WxH] [--stage STAGE]
                                [--hero TYPE]
                                draw the scene off-screen (no display needed) N frames (120)
                                after the stage is reached (default race) and write a PNG;
                                STAGE is menu, race, waiting, onboarding, fail, win,
                                complete, new-unlock, consent, interstitial, rewarded, banner
                                or minigame (win: 0.6 s after the finish, whatever N);
                                --hero: that hero alone on the race (figure, button, racer)
  screenshot --all DIR [--frames N] [--size WxH]
                                every stage and every hero at once, each into
                                DIR/stage-STAGE.png or DIR/hero-TYPE.png
  minigames [--headless [--strokes N]] [--mute]
                                open a window and play the mini-games in their configured
                                order (--mute: no sound); with --headless play each game of
                                the order once with scripted input (N brush strokes, default
                                2, for a painting game) and print its progress, coverage and
                                completion; saved data is left alone unless --data-dir is given
  balance --seeds A-B --out DIR [--levels N] [--bots LIST] [--collect plain|triple] [--jobs N]
                                play the seeds with each bot (perfect, human, idle) headless,
                                several runs at once, and write DIR/report.html (plots for
                                tuning the game) and DIR/runs.jsonl (one record per level)
  (none) [--mute]               play the game: its window when a display is available,
                                otherwise like play --headless --levels 10 --bot human

Options:
  --data-dir DIR     where the player's saved data lives
                     (default: $XDG_DATA_HOME/rizuvizer or ~/.local/share/rizuvizer)
  --content-dir DIR  the game's content folder (default: found next to the program)
  --seed N           seed of the shared random generator (tracks repeat for a seed)
  --device FILE      a device profile (JSON, samples in content/devices): what the SDK is told
                     of the device (Huawei-only, tablet, advertising tracking, push, campaign,
                     system properties, remote configuration); default: the desktop's own
  --verbose          also print the engine console's info lines
  --help             show this text (after a command: that command's options)
  --version          show the program's version
)";
}

// On return either error is set, or the options are complete; output is filled as well for help
// and version. Without a command the command stays Default.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  CommandTree tree;
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them from the back
  try {
    // The handlers below go from special to general: CallForHelp and ArgumentMismatch both derive
    // from ParseError, whose handler would otherwise catch them first.
    tree.app().parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.options.command = Command::Help;
    // CLI11 passes the request on to a command that was parsed, so "race --help" gives the race
    // command's help and a plain --help gives UsageText. Returning at once lets "screenshot
    // --help" work without --out.
    result.output = tree.app().help();
    return result;
  } catch (const CLI::ArgumentMismatch&) {
    // A value is missing only when the arguments ran out: the last one is the option.
    result.error = args.back() + " needs a value (see --help)";
    return result;
  } catch (const CLI::ParseError& error) {
    result.error = std::string(error.what()) + " (see --help)";
    return result;
  }
  CLI::App* chosen = tree.Chosen();
  // Leftovers are gathered from the program and from the chosen command, because remaining() does
  // not look into subcommands by default. Only the first is reported: "race play" leaves "play",
  // which gets the message about one command, and "foo" is called unknown.
  std::vector<std::string> left = tree.app().remaining();
  if (chosen != nullptr) {
    const std::vector<std::string> more = chosen->remaining();
    left.insert(left.end(), more.begin(), more.end());
  }
  if (!left.empty()) {
    result.error = CommandTree::IsCommandName(left.front())
                       ? "give one command, not '" + left.front() + "' as well (see --help)"
                       : "unknown argument '" + left.front() + "' (see --help)";
    return result;
  }
  // Has to be set before CheckCombination, which decides by options.command.
  if (chosen != nullptr) result.options.command = CommandNamed(chosen->get_name());
  result.error = ConvertValues(tree, tree.given(), result.options);
  if (result.error.empty()) result.error = CheckCombination(tree, result.options);
  // The version replaces the command only once all checks have passed, so "--levels x --version"
  // reports the bad number instead of printing the version.
  if (result.error.empty() && tree.given().version) {
    result.options.command = Command::Version;
    result.output = std::string("rizuvizer ") + RIZUVIZER_VERSION + "\n";
  }
  return result;
}

}  // namespace app
