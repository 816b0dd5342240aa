// Flushing the preference store to a temp file: a frame that changed 100 keys (target: at most
// 2 ms per flush) and a frame that changed nothing (no file work at all).

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "platform/engine/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;

constexpr int kChangedKeys = 100;

// A store file in a folder of its own, removed when the benchmark ends.
class TempStore {
 public:
  TempStore()
      : folder_(fs::temp_directory_path() /
                fmt::format("rv-prefs-bench-{}", std::random_device{}())),
        prefs_(rv::PlayerPrefs::OpenFile(folder_ / rv::PlayerPrefs::kFileName)) {}
  ~TempStore() {
    prefs_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  rv::PlayerPrefs& prefs() { return *prefs_; }

 private:
  fs::path folder_;
  std::unique_ptr<rv::PlayerPrefs> prefs_;
};

// Changes every key: a third each of ints, floats and short texts, like a game's counters.
void ChangeKeys(rv::PlayerPrefs& prefs, int round) {
  for (int i = 0; i < kChangedKeys; ++i) {
    const std::string key = fmt::format("bench.key.{}", i);
    switch (i % 3) {
      case 0:
        prefs.SetInt(key, round);
        break;
      case 1:
        prefs.SetFloat(key, static_cast<float>(round) * 0.5f);
        break;
      default:
        prefs.SetString(key, fmt::format("value {}", round));
        break;
    }
  }
}

void BM_Flush100ChangedKeys(benchmark::State& state) {
  TempStore store;
  int round = 0;
  ChangeKeys(store.prefs(), round);
  store.prefs().Flush();
  for (auto _ : state) {
    state.PauseTiming();
    ChangeKeys(store.prefs(), ++round);
    state.ResumeTiming();
    if (!store.prefs().Flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_Flush100ChangedKeys)->Unit(benchmark::kMicrosecond);

void BM_FlushNothingChanged(benchmark::State& state) {
  TempStore store;
  ChangeKeys(store.prefs(), 1);
  store.prefs().Flush();
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs().Flush());
}
BENCHMARK(BM_FlushNothingChanged);

}  // namespace
