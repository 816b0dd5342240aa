#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace rv {

// Encodes and writes PNG files on a worker thread of its own, in the order asked, so that the
// caller never waits for the compression. Finish (and the destructor) wait until every file asked
// for is written or has failed: none is lost or left half-written when the program ends. Any
// thread may ask; one thread at a time should collect results.
class PngWriter {
 public:
  struct Result {
    std::filesystem::path file;
    bool written = false;
  };

  PngWriter();
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // Queues a file: RGBA pixels, rows bottom to top (as WritePng takes them).
  void Write(std::filesystem::path file, int width, int height, std::vector<std::uint8_t> rgba);
  // The files finished since the last call, in the order asked; never waits.
  std::vector<Result> TakeFinished();
  // Waits for every queued file and answers those not taken before.
  std::vector<Result> Finish();

 private:
  struct Job {
    std::filesystem::path file;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
  };

  static bool WriteWhole(const Job& job);
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;  // a job came, or the writer stops
  std::condition_variable idle_;  // the queue ran empty
  std::deque<Job> jobs_;
  std::vector<Result> finished_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace rv
