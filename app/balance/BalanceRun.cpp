/*
 * Plays a plan of races in child processes and turns their output into a data file and a report
 * page. RunBalance checks the output folder, lists the runs and lets worker threads take them one
 * by one; PlayRun starts the child for a run and keeps its level lines, or a failure text, in that
 * run's own entry. Once the workers have joined, one failed run is enough to end the command
 * before any result is written. Otherwise the lines become records, the records rows, and the rows
 * the statistics and the page. Workers change the shared progress counts only under one lock.
 */
#include "app/balance/BalanceRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceStats.h"
#include "app/balance/LevelRow.h"
#include "platform/engine/Terminal.h"
#include "platform/process/ChildProcess.h"

namespace app::balance {
namespace {

namespace fs = std::filesystem;

// ParseBotList accepts these names alone, and its error text spells them out again, so the two
// must change together.
constexpr const char* kKnownBots[] = {"perfect", "human", "idle"};

struct Run {
  int seed = 0;
  std::string bot;
  std::vector<std::string> lines;  // the level lines, as the race runner wrote them
  std::string failure;             // empty when the run ended well
};

// Succeeds only when the whole text is a number that fits an int: "8" passes, "8x" stops early and
// "" has no digits. A leading minus is accepted, so callers check the sign themselves.
bool ParseWhole(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty();
}

// Checks that the folder can be made and written, and leaves things as they were: a folder it
// had to make is removed again, so that bad arguments write nothing.
bool CheckWritable(const fs::path& folder, std::string& error) {
  std::error_code code;
  const bool existed = fs::exists(folder, code);
  if (existed && !fs::is_directory(folder, code)) {
    error = fmt::format("the output folder {} is a file", folder.string());
    return false;
  }
  if (!existed && !fs::create_directories(folder, code)) {
    error = fmt::format("cannot make the output folder {}: {}", folder.string(), code.message());
    return false;
  }
  const fs::path probe = folder / ".balance-write-test";
  { std::ofstream(probe) << "x"; }
  const bool written = fs::exists(probe, code);
  // The probe goes before the folder, because fs::remove deletes a folder only when it is empty.
  fs::remove(probe, code);
  if (!existed) fs::remove(folder, code);
  if (!written) error = fmt::format("cannot write into the output folder {}", folder.string());
  return written;
}

// Draws "[#####.....] 12/24 runs, 1234/4800 levels" over itself on a terminal.
class ProgressBar {
 public:
  // Whether stderr is a terminal is asked once, here; otherwise the other methods print nothing.
  // The class has no lock of its own, so the workers call Update while holding progressLock.
  ProgressBar(int runs, int levels)
      : runs_(runs), levels_(levels), shown_(rv::IsTerminal(stderr)) {}
  void Update(int runsDone, int levelsDone) {
    if (!shown_) return;
    constexpr int kWidth = 30;
    // Integer division rounds down: 1234 of 4800 levels gives 30 * 1234 / 4800 = 7 marks. With no
    // levels to play the bar is drawn full, which also avoids dividing by zero.
    const int filled = levels_ > 0 ? kWidth * levelsDone / levels_ : kWidth;
    std::fprintf(stderr, "\r[%s%s] %d/%d runs, %d/%d levels", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), runsDone, runs_, levelsDone, levels_);
    std::fflush(stderr);
  }
  void Finish() {
    if (shown_) std::fputc('\n', stderr);
  }

 private:
  int runs_;
  int levels_;
  bool shown_;
};

std::vector<std::string> RaceArguments(const BalancePlan& plan, const Run& run,
                                       const fs::path& dataDir) {
  std::vector<std::string> args;
  if (!plan.contentDir.empty())
    args.insert(args.end(), {"--content-dir", plan.contentDir.string()});
  args.insert(args.end(), {"--seed", std::to_string(run.seed), "--data-dir", dataDir.string(),
                           "race", "--levels", std::to_string(plan.levels), "--bot", run.bot,
                           "--collect", plan.collect, "--json"});
  return args;
}

// Plays one run to its end; calls `onLevel` after every level line.
template <class OnLevel>
void PlayRun(const BalancePlan& plan, const fs::path& program, const fs::path& workDir, Run& run,
             OnLevel&& onLevel) {
  const fs::path dataDir = workDir / fmt::format("{}-{}", run.bot, run.seed);
  std::error_code code;
  fs::create_directories(dataDir, code);
  const fs::path errors = workDir / fmt::format("{}-{}.stderr", run.bot, run.seed);
  std::string error;
  auto child = rv::ChildProcess::Start(program, RaceArguments(plan, run, dataDir), errors, error);
  if (!child) {
    run.failure = error;
    return;
  }
  std::string line;
  while (child->ReadLine(line)) {
    // Keeps only lines that begin with exactly this text, so "level" must be the first key and no
    // space may precede the colon. Other output, such as a summary, is read and dropped.
    if (line.rfind("{\"level\":", 0) == 0) {
      run.lines.push_back(line);
      onLevel();
    }
  }
  const int status = child->Wait();
  // A clean exit status is not enough: a run of 200 levels that printed 199 level lines also
  // fails, since a line's position later becomes its level index.
  if (status != 0 || static_cast<int>(run.lines.size()) != plan.levels) {
    std::ifstream stream(errors);
    std::string lastLine, text;
    // Only the last line that is not empty is kept, so the failure still fits in one line.
    while (std::getline(stream, text)) {
      if (!text.empty()) lastLine = text;
    }
    run.failure = fmt::format(
        "the run of seed {} with bot {} ended with status {} after {} of {} "
        "levels{}{}",
        run.seed, run.bot, status, run.lines.size(), plan.levels, lastLine.empty() ? "" : ": ",
        lastLine);
  }
}

// Writes beside the target and then renames, so a failed write leaves an earlier file of that name
// as it was. For report.html the partial file is report.html.part.
bool WriteFile(const fs::path& path, const std::string& text, std::string& error) {
  const fs::path partial = fs::path(path).concat(".part");
  {
    std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
    stream << text;
    // Flushing here brings out buffered write errors, and the test also catches a file that could
    // not be opened. The enclosing block closes the stream before the rename.
    if (!stream.flush()) {
      error = "cannot write " + partial.string();
      return false;
    }
  }
  std::error_code code;
  fs::rename(partial, path, code);
  if (code) {
    error = fmt::format("cannot write {}: {}", path.string(), code.message());
    fs::remove(partial, code);
    return false;
  }
  return true;
}

}  // namespace

bool ParseSeedRange(const std::string& text, int& first, int& last, std::string& error) {
  // The search starts at the second character, so the minus of "-3" stays with the number and is
  // refused as a negative seed. "1-8" splits into "1" and "8"; "5" has no dash and serves as both
  // ends.
  const std::size_t dash = text.find('-', 1);
  const std::string from = text.substr(0, dash);
  const std::string to = dash == std::string::npos ? from : text.substr(dash + 1);
  if (!ParseWhole(from, first) || !ParseWhole(to, last) || first < 0) {
    error = fmt::format("--seeds: expected a range of seeds such as 1-8, got \"{}\"", text);
    return false;
  }
  if (last < first) {
    error = fmt::format("--seeds: the range {} is empty (it ends before it begins)", text);
    return false;
  }
  return true;
}

bool ParseBotList(const std::string& text, std::vector<std::string>& bots, std::string& error) {
  bots.clear();
  std::size_t begin = 0;
  // The test is <= so that an empty name after a trailing comma is still looked at and refused, as
  // is an empty text. For "human,idle" begin goes 0, 6, 11 and stops past size 10.
  while (begin <= text.size()) {
    const std::size_t comma = std::min(text.find(',', begin), text.size());
    const std::string bot = text.substr(begin, comma - begin);
    if (std::find(std::begin(kKnownBots), std::end(kKnownBots), bot) == std::end(kKnownBots)) {
      error = fmt::format("--bots: unknown bot \"{}\" (expected perfect, human or idle)", bot);
      return false;
    }
    if (std::find(bots.begin(), bots.end(), bot) != bots.end()) {
      error = fmt::format("--bots: \"{}\" is named twice", bot);
      return false;
    }
    bots.push_back(bot);
    begin = comma + 1;
  }
  return true;
}

int RunBalance(const BalancePlan& plan, const fs::path& program) {
  std::string error;
  if (!CheckWritable(plan.out, error)) {
    std::fprintf(stderr, "rizuvizer: %s\n", error.c_str());
    return 2;  // a bad argument, like the others
  }
  std::error_code code;
  const fs::path workDir = fs::temp_directory_path(code) /
                           fmt::format("rizuvizer-balance-{}",
                                       std::chrono::steady_clock::now().time_since_epoch().count());
  fs::create_directories(workDir, code);

  // The list is complete before any thread starts, because workers hold references into it. Its
  // order, bot by bot with rising seeds, is also the order of the records in runs.jsonl, whichever
  // run ends first.
  std::vector<Run> runs;
  for (const std::string& bot : plan.bots) {
    for (int seed = plan.firstSeed; seed <= plan.lastSeed; ++seed)
      runs.push_back({seed, bot, {}, {}});
  }
  // At least one worker, and no more than there are runs: 24 runs on 8 cores give 8, 3 runs give
  // 3. hardware_concurrency may return 0, which the outer max turns into 1.
  const int processes = std::max(
      1, std::min<int>(static_cast<int>(runs.size()),
                       plan.processes > 0 ? plan.processes
                                          : static_cast<int>(std::thread::hardware_concurrency())));
  ProgressBar progress(static_cast<int>(runs.size()), static_cast<int>(runs.size()) * plan.levels);
  std::mutex progressLock;
  int runsDone = 0, levelsDone = 0;
  std::atomic<std::size_t> next{0};
  const auto started = std::chrono::steady_clock::now();
  {
    // The jthreads join when this block ends, so the code below reads the runs and counts without
    // a lock.
    std::vector<std::jthread> workers;
    for (int i = 0; i < processes; ++i) {
      workers.emplace_back([&] {
        // Each atomic increment hands an index to exactly one worker, so no two write to the same
        // Run. A worker stops at its first index past the end.
        for (std::size_t index = next++; index < runs.size(); index = next++) {
          PlayRun(plan, program, workDir, runs[index], [&] {
            std::lock_guard lock(progressLock);
            progress.Update(runsDone, ++levelsDone);
          });
          std::lock_guard lock(progressLock);
          progress.Update(++runsDone, levelsDone);
        }
      });
    }
  }
  progress.Finish();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Runs before the failures are looked at, so the folder goes either way; PlayRun has already
  // copied what it needed from the error files.
  fs::remove_all(workDir, code);

  for (const Run& run : runs) {
    if (!run.failure.empty()) {
      std::fprintf(stderr, "rizuvizer: %s; nothing written\n", run.failure.c_str());
      return 1;
    }
  }

  std::string jsonl;
  std::vector<LevelRow> rows;
  for (const Run& run : runs) {
    for (std::size_t index = 0; index < run.lines.size(); ++index) {
      const auto record =
          RunRecord(run.seed, run.bot, static_cast<int>(index),
                    nlohmann::ordered_json::parse(run.lines[index], nullptr, false));
      // The row is parsed from the very text that goes into runs.jsonl, so the statistics rest on
      // what the file holds.
      const std::string text = record.dump();
      jsonl += text + "\n";
      std::string rowError;
      if (auto row = ParseLevelRow(text, rowError)) rows.push_back(std::move(*row));
    }
  }
  // Needed again, since CheckWritable removed the folder if it had to make it.
  fs::create_directories(plan.out, code);
  std::vector<int> seeds;
  for (int seed = plan.firstSeed; seed <= plan.lastSeed; ++seed) seeds.push_back(seed);
  const BalanceStats stats = ComputeBalanceStats(rows, plan.bots, seeds);
  const ReportHeading heading{
      plan.collect, plan.contentDir.empty() ? std::string("shipped") : plan.contentDir.string(),
      seconds, processes};
  // The page is rendered and written only after the records are in place.
  if (!WriteFile(plan.out / "runs.jsonl", jsonl, error) ||
      !WriteFile(plan.out / "report.html", RenderBalanceReport(stats, heading), error)) {
    std::fprintf(stderr, "rizuvizer: %s\n", error.c_str());
    return 1;
  }
  std::printf("%zu runs of %d levels in %.1f s (%d at once): %s, %s\n", runs.size(), plan.levels,
              seconds, processes, (plan.out / "report.html").c_str(),
              (plan.out / "runs.jsonl").c_str());
  return 0;
}

}  // namespace app::balance
