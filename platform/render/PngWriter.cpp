/*
 * Hands image jobs from callers to one worker thread through a queue, and hands the outcomes back
 * through a list. Both, and the two flags, are touched only under the mutex, which the worker
 * gives up while it encodes. Shutdown first drains the queue, then stops and joins the worker.
 */
#include "platform/render/PngWriter.h"

#include <system_error>
#include <utility>

#include "platform/render/PngFile.h"

namespace rv {

// Run uses the mutex, queue and flags at once; worker_ is declared last so that they exist before
// the thread starts.
PngWriter::PngWriter() : worker_([this] { Run(); }) {}

PngWriter::~PngWriter() {
  Finish();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void PngWriter::Write(std::filesystem::path file, int width, int height,
                      std::vector<std::uint8_t> rgba) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(file), width, height, std::move(rgba)});
  }
  wake_.notify_one();
}

std::vector<PngWriter::Result> PngWriter::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

std::vector<PngWriter::Result> PngWriter::Finish() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the job being written has already left it, and only busy_ tells
  // of it.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  return std::exchange(finished_, {});
}

bool PngWriter::WriteWhole(const Job& job) {
  // Under another name until complete: a reader never sees half a file.
  std::filesystem::path partial = job.file;
  partial += ".part";
  std::error_code error;
  if (WritePng(partial, job.width, job.height, job.rgba)) {
    std::filesystem::rename(partial, job.file, error);
    if (!error) return true;
  }
  std::filesystem::remove(partial, error);
  return false;
}

void PngWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to write
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Encoding runs unlocked, so Write and TakeFinished are not held up by it.
    lock.unlock();
    const bool written = WriteWhole(job);
    lock.lock();
    busy_ = false;
    finished_.push_back({std::move(job.file), written});
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace rv
