// The impression queue while the server fails and while it drains against a loopback server.
//
//   rv_bench_impressions
//
// Append: one impression and one frame (the frame writes the queue to the file-backed
// preference store) with the queue holding `queued` records before each, persistence on or off
// (the server takes one record between appends, untimed).
// AppendAtLimit: the same with the backlog at its limit of `queued` records, so that each
// impression also drops the oldest (a long session without an impression server).
// FullRewrite: the same append done the plain way (dump the whole array and save the store
// every time), for comparison. Store: one impression alone with an in-memory store, below the
// backlog limit and at it (where each impression also cuts the oldest record): what the
// tracker's own store costs, flat in `queued`. Drain: 10,000 queued records uploaded one by one to
// a loopback server answering 200, a frame whenever the main thread has nothing to do.

#include <benchmark/benchmark.h>

// The loopback server answers in one segment (no Nagle delay against the client's delayed ACK).
#define CPPHTTPLIB_TCP_NODELAY true
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/FakeHttpClient.h"
#include "sdk/SdkPlatform.h"
#include "sdk/adverts/AdImpressionTracker.h"

namespace {

nlohmann::json Impression(int i) {
  return {{"adunit_id", "b195f8dd8ded45fe847ad89ed1d016da"},
          {"adunit_name", "Rewarded Video"},
          {"adunit_format", "Rewarded Video"},
          {"network_name", "SimNetwork"},
          {"currency", "USD"},
          {"publisher_revenue", 0.0125 + i * 1e-6},
          {"precision", "estimated"},
          {"country", "DE"},
          {"id", "8a7c4f05-1d8e-4a3c-9f0e-" + std::to_string(100000000 + i)}};
}

struct TempStore {
  TempStore()
      : path(std::filesystem::temp_directory_path() /
             ("rv-bench-impressions-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
  }
  ~TempStore() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// A world with a file-backed (or in-memory) store and a tracker whose one upload never gets an
// answer.
struct Fixture {
  // The backlog limit is far above every size measured here unless a case sets its own.
  explicit Fixture(bool persist, bool onDisk = true, int backlogLimit = 1000000) {
    setenv("RV_IMPRESSIONS_BACKLOG_LIMIT", std::to_string(backlogLimit).c_str(), 1);
    rv::WorldOptions options;
    if (onDisk) options.prefs = rv::PlayerPrefs::OpenFile(store.path / "prefs.sqlite");
    world = std::make_unique<rv::World>(std::move(options));
    setenv("RV_IMPRESSIONS_SERVER_URL", "https://impressions.example", 1);
    sdk::SdkPlatform::Install({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, http});
    sdk::AdImpressionTracker::SetPersistenceEnabled(persist);
    tracker =
        &world->CreateGameObject("AdImpressionTracker").AddComponent<sdk::AdImpressionTracker>();
    tracker->Initialize();
  }
  ~Fixture() {
    world.reset();  // the world's services go with it
    sdk::AdImpressionTracker::SetPersistenceEnabled(true);
    unsetenv("RV_IMPRESSIONS_BACKLOG_LIMIT");
  }
  TempStore store;
  std::shared_ptr<rv::FakeHttpClient> http = std::make_shared<rv::FakeHttpClient>();
  std::unique_ptr<rv::World> world;
  sdk::AdImpressionTracker* tracker = nullptr;
};

// One impression and the frame that stores it.
void TrackOne(Fixture& fixture, int number) {
  fixture.tracker->TrackImpression(Impression(number), "MoPub", 0.01);
  fixture.world->Tick(0.02);
}

// Queues `count` impressions in one frame; answers the number of the next one.
int FillBacklog(Fixture& fixture, int count) {
  for (int i = 0; i < count; ++i) fixture.tracker->TrackImpression(Impression(i), "MoPub", 0.01);
  fixture.world->Tick(0.02);
  return count;
}

void BM_Append(benchmark::State& state) {
  const int queued = static_cast<int>(state.range(0));
  Fixture fixture(state.range(1) != 0);
  int i = FillBacklog(fixture, queued);
  for (auto _ : state) {
    TrackOne(fixture, i++);
    // Untimed: the server takes the oldest record (stored in a frame of its own), so the next
    // append finds the same backlog.
    state.PauseTiming();
    fixture.http->AnswerNext(
        rv::HttpResponse{rv::HttpError::None, {}, 200, R"({"status":"ok"})", {}, {}, {}});
    fixture.world->Tick(0.02);
    state.ResumeTiming();
  }
  state.counters["queued"] = queued;
  state.SetLabel(state.range(1) ? "persisted" : "not persisted");
}
BENCHMARK(BM_Append)->ArgsProduct({{10, 100, 1000, 10000}, {1, 0}})->Unit(benchmark::kMicrosecond);

void BM_AppendAtLimit(benchmark::State& state) {
  const int queued = static_cast<int>(state.range(0));
  Fixture fixture(true, true, queued);
  int i = FillBacklog(fixture, queued);
  for (auto _ : state) TrackOne(fixture, i++);
  state.counters["queued"] = queued;
}
BENCHMARK(BM_AppendAtLimit)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Store(benchmark::State& state) {
  const int queued = static_cast<int>(state.range(0));
  const bool atLimit = state.range(1) != 0;
  {
    Fixture fixture(true, false, atLimit ? queued : 1000000);
    for (int i = 0; i < queued; ++i) fixture.tracker->TrackImpression(Impression(i), "MoPub", 0.01);
    int i = queued;
    for (auto _ : state) fixture.tracker->TrackImpression(Impression(i++), "MoPub", 0.01);
    std::size_t stored = 0;  // over every page of the stored queue
    for (const auto& page : fixture.tracker->impressionList().pages()) stored += page.text().size();
    state.counters["stored_kb"] = static_cast<double>(stored) / 1024.0;
  }
  state.counters["queued"] = queued;
  state.SetLabel(atLimit ? "at the limit" : "below the limit");
}
BENCHMARK(BM_Store)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);

// The plain way: the whole array dumped and the store saved on every append.
void BM_FullRewrite(benchmark::State& state) {
  const int queued = static_cast<int>(state.range(0));
  TempStore store;
  auto prefs = rv::PlayerPrefs::OpenFile(store.path / "prefs.sqlite");
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < queued; ++i) list.push_back(Impression(i));
  int i = queued;
  for (auto _ : state) {
    list.push_back(Impression(i++));
    prefs->SetString("MP_IMP_LIST", list.dump());
    prefs->Save();
  }
  state.counters["queued"] = queued;
}
BENCHMARK(BM_FullRewrite)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Main-thread queue: the HTTP worker posts answers, the benchmark thread runs them.
class Poster {
 public:
  rv::MainThreadPoster poster() {
    return [this](std::function<void()> work) {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(work));
      posted_.notify_all();
    };
  }
  // Runs what is queued; waits up to 1 ms for work first. False when nothing came.
  bool RunPending() {
    std::deque<std::function<void()>> work;
    {
      std::unique_lock lock(mutex_);
      posted_.wait_for(lock, std::chrono::milliseconds(1), [this] { return !queue_.empty(); });
      work.swap(queue_);
    }
    for (auto& item : work) item();
    return !work.empty();
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> queue_;
};

void BM_Drain(benchmark::State& state) {
  const int kQueued = static_cast<int>(state.range(1));
  const bool persist = state.range(0) != 0;
  httplib::Server server;
  server.set_keep_alive_max_count(1);
  server.Post(".*", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"status":"ok"})", "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listener([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Fixture fixture(persist);
    for (int i = 0; i < kQueued; ++i)
      fixture.tracker->TrackImpression(Impression(i), "MoPub", 0.01);
    fixture.world->Tick(0.02);
    Poster poster;
    setenv("RV_IMPRESSIONS_SERVER_URL", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);
    sdk::SdkPlatform::Install({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               std::make_shared<rv::CurlHttpClient>(poster.poster())});
    // The record sent to the never-answering fake is sent again on the next retry.
    fixture.http->AnswerNext(rv::HttpResponse{rv::HttpError::Network, {}, 0, {}, {}, {}, {}});
    state.ResumeTiming();
    while (!fixture.tracker->impressionList().empty()) {
      if (!poster.RunPending()) {
        fixture.world->Tick(0.5);  // game time moves on: the 1 s retry comes after two frames
        ++frames;
      }
    }
    state.PauseTiming();
    sdk::SdkPlatform::Install({});
    state.ResumeTiming();
  }
  server.stop();
  listener.join();
  state.counters["records"] = kQueued;
  state.counters["idle_frames"] = frames;
  state.SetLabel(persist ? "persisted" : "not persisted");
}
BENCHMARK(BM_Drain)
    ->Args({1, 10000})
    ->Args({0, 10000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
