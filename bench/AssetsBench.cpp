// The asset downloads against curl's own parallel mode on one loopback server, a named cache hit,
// and start-up cleaning of a large cache.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "framework/assets/AssetFileDownloadRequest.h"
#include "framework/assets/AssetMetadata.h"
#include "framework/assets/AssetsService.h"
#include "framework/core/FileUtility.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/World.h"
#include "platform/net/CurlHttpClient.h"

namespace {

namespace fs = std::filesystem;
using namespace Halvora;
using namespace Halvora::Assets;

// Also sets the server's worker count and its listen queue, so that raising it keeps one worker
// for each download.
constexpr int kParallelFiles = 100;
constexpr std::size_t kFileBytes = 1024 * 1024;
constexpr int kCachedFiles = 10000;
constexpr int kNamedOfCached = 1000;  // the rest are temporary files

// Clears what an interrupted earlier run may have left, so that each benchmark starts from an
// empty folder.
fs::path ScratchFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("rv-assets-bench-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder / "content");
  return folder;
}

// The cache benchmarks write their files directly under data/persistent, so the folder names here
// and there must agree.
void UseRoots(const fs::path& folder) {
  FileUtility::SetRoots(StorageRoots::ForDesktop(folder / "data", folder / "content"));
}

// The temporary stream closes at the end of the statement, so the file is complete on return.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A loopback server with enough workers that 100 clients are served at once, and a listen queue
// that holds all of them: the library listens with a queue of 5, so connection requests beyond it
// would be dropped and the clients' retries a second later would decide the figures. Listening
// again on the bound socket enlarges its queue.
class FileServer {
 public:
  FileServer() : body_(kFileBytes, 'z') {
    server_.new_task_queue = [] { return new httplib::ThreadPool(kParallelFiles); };
    // Setting this callback replaces the library's own options, so the defaults are applied by
    // hand. It also keeps the socket, which the second listen call needs.
    server_.set_socket_options([this](socket_t socket) {
      httplib::default_socket_options(socket);
      listening_ = socket;
    });
    server_.Get("/f/(\\d+)", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(body_, "image/png");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Must come after the bind, which runs the callback above; a value still at -1 means that no
    // socket was seen.
    if (listening_ < 0 || ::listen(listening_, kParallelFiles) != 0)
      throw std::runtime_error("cannot enlarge the test server's listen queue");
    // listen_after_bind blocks until stop, hence the thread. The constructor then waits until the
    // server runs, so callers can connect at once.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop makes the listening call return; the join must follow before the members that the thread
  // uses are destroyed.
  ~FileServer() {
    server_.stop();
    thread_.join();
  }
  // The index only makes the addresses differ; the handler sends the same body for all of them.
  std::string Url(int index) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/f/" + std::to_string(index);
  }

 private:
  std::string body_;
  httplib::Server server_;
  socket_t listening_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// Started on first use and kept until exit, so both download benchmarks talk to the same server.
FileServer& Server() {
  static FileServer server;
  return server;
}

// 100 asset downloads at once, each through a partial file, its record and its extension.
void BM_HundredDownloads(benchmark::State& state) {
  const fs::path folder = ScratchFolder("parallel");
  UseRoots(folder);
  rv::World world;
  rv::MainThreadDispatcher* queue = &world.dispatcher();
  auto http = std::make_shared<rv::CurlHttpClient>(queue->poster());
  const DownloadContext context{http, queue->poster(), nullptr};
  for (auto _ : state) {
    int finished = 0;
    int failed = 0;
    for (int i = 0; i < kParallelFiles; ++i) {
      auto request = AssetFileDownloadRequest::Create(context, Server().Url(i),
                                                      "Temp/f_" + std::to_string(i), 1, 60000);
      // A failure raises `finished` as well, otherwise the waiting loop below would never end
      // after a failed download.
      request->StartDownload(
          {}, [&](const auto&) { ++finished; }, [&](const auto&) { ++failed, ++finished; });
    }
    while (finished < kParallelFiles) {
      // This thread has to drain the dispatcher itself, as the client and the context post to it.
      // It sleeps only when nothing was waiting, which keeps the added delay small.
      if (queue->Drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (failed != 0) state.SkipWithError("a download failed");
  }
  // 100 files of 1 MiB make 104,857,600 bytes an iteration, from which the library reports a rate.
  state.SetBytesProcessed(state.iterations() * kParallelFiles *
                          static_cast<std::int64_t>(kFileBytes));
  fs::remove_all(folder);
}
// Wall time is the measure, since much of the work happens outside this thread and its CPU time
// would leave that out.
BENCHMARK(BM_HundredDownloads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The same files fetched by `curl --parallel --parallel-max 100` from the same server.
void BM_CurlParallelBaseline(benchmark::State& state) {
  const fs::path folder = ScratchFolder("curl");
  std::string config;
  for (int i = 0; i < kParallelFiles; ++i) {
    // curl pairs each url entry with the output entry after it, so the two must be written
    // together.
    config += "url = \"" + Server().Url(i) + "\"\noutput = \"" +
              (folder / ("f_" + std::to_string(i))).string() + "\"\n";
  }
  WriteText(folder / "urls.txt", config);
  // --fail turns an HTTP error into a non-zero exit status, and --noproxy keeps proxy settings in
  // the environment away from the loopback requests.
  const std::string command =
      "curl --silent --fail --noproxy '*' --parallel --parallel-max 100 --config " +
      (folder / "urls.txt").string();
  for (auto _ : state) {
    // Each iteration also pays for starting a shell and curl, which is part of the baseline's
    // time.
    const int status = std::system(command.c_str());
    if (status != 0)
      state.SkipWithError(
          ("curl failed or is not installed: status " + std::to_string(status)).c_str());
  }
  state.SetBytesProcessed(state.iterations() * kParallelFiles *
                          static_cast<std::int64_t>(kFileBytes));
  fs::remove_all(folder);
}
BENCHMARK(BM_CurlParallelBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

AssetsServiceEnvironment QuietEnvironment(std::shared_ptr<AssetsConfigNode> node) {
  AssetsServiceEnvironment environment;
  environment.configNode = std::move(node);
  return environment;
}

void PutCached(const fs::path& persistent, const std::string& savePath,
               const std::string& extension) {
  WriteText(persistent / (savePath + extension), "x");
  WriteText(persistent / (savePath + ".meta"),
            AssetMetadata{1, extension.empty() ? "" : "image/png", extension}.ToJson());
}

// A named resource already cached: record read, up-to-date check and the success callback.
void BM_NamedCacheHit(benchmark::State& state) {
  const fs::path folder = ScratchFolder("hit");
  UseRoots(folder);
  auto node = std::make_shared<AssetsConfigNode>();
  node->serverConfig.url = "https://assets.example.com";
  AssetsResource hero;
  hero.identifier = "hero";
  hero.defaultVariant.serverRelativePath = "hero.png";
  node->resources.push_back(hero);
  // The file and its record must be in place before the service starts, so that the request finds
  // them in the cache.
  PutCached(folder / "data" / "persistent", "AssetBundles/hero", ".png");
  AssetsService service(QuietEnvironment(node));
  service.Initialize();
  int hits = 0;
  for (auto _ : state) {
    service.DownloadResource(
        "hero", DownloadProgressCallback{},
        [&](const std::shared_ptr<IAssetFileDownloadRequest>&) { ++hits; }, FileDownloadCallback{});
  }
  // The loop waits for nothing, so this also fails if a success callback had not run by the time
  // the loop ended.
  if (hits != state.iterations()) state.SkipWithError("not a cache hit");
  service.Deinitialize();
  fs::remove_all(folder);
}
BENCHMARK(BM_NamedCacheHit)->Unit(benchmark::kMicrosecond);

// Start-up cleaning over 10,000 cached files (1,000 named, 9,000 temporary) that all stay.
void BM_StartupCleaning(benchmark::State& state) {
  const fs::path folder = ScratchFolder("cleaning");
  UseRoots(folder);
  const fs::path persistent = folder / "data" / "persistent";
  auto node = std::make_shared<AssetsConfigNode>();
  for (int i = 0; i < kNamedOfCached; ++i) {
    AssetsResource resource;
    resource.identifier = "r" + std::to_string(i);
    node->resources.push_back(resource);
    PutCached(persistent, "AssetBundles/" + resource.identifier, ".png");
  }
  // Continues the numbering at 1000, giving t_1000 to t_9999. With the records, the folder holds
  // 20,000 files on disk.
  for (int i = kNamedOfCached; i < kCachedFiles; ++i)
    PutCached(persistent, "Temp/t_" + std::to_string(i), ".mp4");
  AssetsService service(QuietEnvironment(node));
  service.Initialize();
  // The iterations are comparable only because nothing is removed; if files went, later rounds
  // would have less to scan.
  for (auto _ : state) service.CleanCache();
  service.Deinitialize();
  fs::remove_all(folder);
}
BENCHMARK(BM_StartupCleaning)->Unit(benchmark::kMillisecond);

}  // namespace
