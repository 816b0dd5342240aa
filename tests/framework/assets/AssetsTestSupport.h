#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/FileUtility.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/net/IHttpClient.h"

namespace Halvora::Assets::test {

namespace fs = std::filesystem;

// A fresh folder per test holding the five storage roots; the roots are restored afterwards.
class TemporaryRoots {
 public:
  TemporaryRoots() : previous_(FileUtility::Roots()) {
    static int counter = 0;
    base_ = fs::temp_directory_path() /
            ("rv-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
             "-" + std::to_string(counter++));
    fs::create_directories(base_ / "content");
    FileUtility::SetRoots(StorageRoots::ForDesktop(base_ / "data", base_ / "content"));
  }
  ~TemporaryRoots() {
    FileUtility::SetRoots(previous_);
    std::error_code ignored;
    fs::remove_all(base_, ignored);
  }
  TemporaryRoots(const TemporaryRoots&) = delete;
  TemporaryRoots& operator=(const TemporaryRoots&) = delete;

  fs::path Persistent(const std::string& relative = "") const {
    return FileUtility::Roots().persistentDataPath / relative;
  }
  fs::path Packaged(const std::string& relative = "") const {
    return FileUtility::Roots().streamingAssets / relative;
  }

 private:
  StorageRoots previous_;
  fs::path base_;
};

inline void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file under a folder, relative to it, sorted.
inline std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    if (entry.is_regular_file())
      files.push_back(fs::relative(entry.path(), folder).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// How long a test waits for something that must happen: an upper bound, never a pause, and
// generous so that a loaded machine does not fail it.
inline constexpr std::chrono::seconds kWaitLimit{60};

// Drains the queue as the world's frames would, until `done` holds or time runs out.
inline bool PumpUntil(rv::MainThreadDispatcher& queue, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = kWaitLimit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Passes every request on to another client and counts the answers still owed (each request
// ends in exactly one answer), so that a test can tell when nothing more can arrive.
class AnswerCountingHttpClient final : public rv::IHttpClient {
 public:
  explicit AnswerCountingHttpClient(std::shared_ptr<rv::IHttpClient> inner)
      : inner_(std::move(inner)) {}
  void Send(rv::HttpRequest request, rv::HttpCallback callback) override {
    ++*owed_;
    inner_->Send(std::move(request),
                 [owed = owed_, callback = std::move(callback)](const rv::HttpResponse& response) {
                   --*owed;
                   if (callback) callback(response);
                 });
  }
  int owed() const { return *owed_; }

 private:
  std::shared_ptr<rv::IHttpClient> inner_;
  std::shared_ptr<int> owed_ = std::make_shared<int>(0);  // main thread
};

// Drains until every request sent through `http` has been answered and nothing is left in the
// queue: from then on nothing more can arrive, so a check that something did not happen again
// can be made.
inline bool PumpUntilSettled(rv::MainThreadDispatcher& queue,
                             const AnswerCountingHttpClient& http) {
  return PumpUntil(queue, [&] { return http.owed() == 0 && queue.pending() == 0; });
}

// Drains for a while, for checks that something does not happen.
inline void PumpFor(rv::MainThreadDispatcher& queue, std::chrono::milliseconds duration) {
  (void)PumpUntil(
      queue, [] { return false; }, duration);
}

// A small RGBA PNG image whose pixel (x, y) from the top is (x, y, 7, 255).
std::string PngImage(int width, int height);

}  // namespace Halvora::Assets::test
