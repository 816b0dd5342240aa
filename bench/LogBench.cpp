// The logger's two hot paths against spdlog in the same program: a message refused by its
// severity, and an accepted message to an output that discards it.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/logging/ILoggerOutputConfig.h"
#include "framework/logging/Log.h"
#include "framework/logging/OutputTypes.h"

namespace {

using namespace Halvora::FilteredLogger;

// Both overloads only mark the text pointer as used, so the optimiser cannot drop the message as
// unread, and the output itself adds almost nothing to the measured time.
class NullOutput final : public ILoggerOutput {
 public:
  void Log(std::string_view message, Priority, Severity, const rv::GameObject*) override {
    benchmark::DoNotOptimize(message.data());
  }
  void Log(std::string_view message, Priority, Severity) override {
    benchmark::DoNotOptimize(message.data());
  }
};

class BenchConfig final : public ILoggerOutputConfig {
 public:
  // With a ruleCount of 50 the categories run from Halvora.Module0.Type to Halvora.Module49.Type.
  // None of them names Halvora::Assets::Cache, where the measured messages are logged, so the
  // rules add to the list without naming the caller.
  BenchConfig(Severity filter, int ruleCount) : filter_(filter) {
    for (int i = 0; i < ruleCount; ++i) {
      rules_.push_back(
          {"Halvora.Module" + std::to_string(i) + ".Type", kAllowEverything, 0, false});
    }
  }
  // Points into this object, so the result is valid only while the configuration lives.
  const std::vector<CategoryConfig>* Categories() const override { return &rules_; }
  Severity TypeFilter() const override { return filter_; }
  // Must stay equal to the name ScopedConfig registers, since this string is the only link between
  // the configuration and NullOutput.
  std::string OutputProviderType() const override { return "Bench.NullOutput"; }
  bool DisableBuiltInOutput() const override { return true; }
  std::string ConfigTypeName() const override { return "Bench.BenchConfig"; }

 private:
  Severity filter_;
  std::vector<CategoryConfig> rules_;
};

// Installs one configuration (and nothing else) in the process-wide logger while it lives.
class ScopedConfig {
 public:
  // The output type is registered before the configuration that names it is added. The library may
  // run a benchmark function several times, so this registration repeats and its result is
  // ignored.
  ScopedConfig(Severity filter, int ruleCount)
      : config_(std::make_shared<BenchConfig>(filter, ruleCount)) {
    (void)OutputTypes::Register("Bench.NullOutput", {},
                                [] { return std::make_shared<NullOutput>(); });
    Halvora::Log::AddConfig(config_);
  }
  // The member still holds its reference here, so the raw pointer is valid during the removal.
  ~ScopedConfig() { Halvora::Log::RemoveConfig(config_.get()); }

 private:
  std::shared_ptr<BenchConfig> config_;
};

std::shared_ptr<spdlog::logger> SpdlogWithNullSink(spdlog::level::level_enum level) {
  // Built directly rather than through spdlog's factory functions, so the name is not entered in
  // its global registry and can be reused on every run.
  auto logger =
      std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_mt>());
  logger->set_level(level);
  return logger;
}

// Call after the timed loop, with a count taken just before it. For example, 2000 allocations over
// 1000 iterations give 2 per message.
void ReportAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs/msg"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}

}  // namespace

namespace Halvora::Assets {
struct Cache {
  // The text is built inside the lambda, so a call that never runs it pays for no string.
  static void LoadRefused(int i) {
    HLOG_INFO([i] { return "loading entry " + std::to_string(i); });
  }
  static void LoadAccepted(int i) { HLOG_INFO_FORMAT("loading entry {0} of {1}", i, 42); }
};
}  // namespace Halvora::Assets

static void BM_Refused_Halvora(benchmark::State& state) {
  ScopedConfig config(Severity::Error, 50);
  Halvora::Assets::Cache::LoadRefused(0);  // builds the call site once
  // Taken after the first call, so one-time set-up is not counted as a cost per message.
  const std::size_t before = bench::AllocationCount();
  int i = 0;
  for (auto _ : state) Halvora::Assets::Cache::LoadRefused(i++);
  ReportAllocations(state, before);
}
BENCHMARK(BM_Refused_Halvora);

static void BM_Refused_Spdlog(benchmark::State& state) {
  auto logger = SpdlogWithNullSink(spdlog::level::err);
  const std::size_t before = bench::AllocationCount();
  int i = 0;
  for (auto _ : state) logger->info("loading entry {} of {}", i++, 42);
  ReportAllocations(state, before);
}
BENCHMARK(BM_Refused_Spdlog);

static void BM_AcceptedToNullOutput_Halvora(benchmark::State& state) {
  ScopedConfig config(kAllowEverything, static_cast<int>(state.range(0)));
  Halvora::Assets::Cache::LoadAccepted(0);
  const std::size_t before = bench::AllocationCount();
  int i = 0;
  for (auto _ : state) Halvora::Assets::Cache::LoadAccepted(i++);
  ReportAllocations(state, before);
}
// The gap between 0 and 50 rules shows what the length of the rule list costs per message.
BENCHMARK(BM_AcceptedToNullOutput_Halvora)->Arg(0)->Arg(50)->ArgName("rules");

static void BM_AcceptedToNullSink_Spdlog(benchmark::State& state) {
  auto logger = SpdlogWithNullSink(spdlog::level::info);
  const std::size_t before = bench::AllocationCount();
  int i = 0;
  for (auto _ : state) logger->info("loading entry {} of {}", i++, 42);
  ReportAllocations(state, before);
}
BENCHMARK(BM_AcceptedToNullSink_Spdlog);
