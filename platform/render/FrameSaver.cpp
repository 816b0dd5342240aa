/*
 * Moves each frame through two queues. Save starts a copy into a pixel buffer and puts it in
 * reads_ with a fence; HandOn maps the finished copy, passes its pixels to the PNG writer and puts
 * the callback in writing_; Report pairs the writer's results with that queue. Both queues run
 * first in, first out, and pixel buffers return through spare_ to a later Save.
 */
#include "platform/render/FrameSaver.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/render/GlApi.h"

namespace rv {
namespace {

GLsync SyncOf(void* fence) { return static_cast<GLsync>(fence); }

std::size_t BytesOf(glm::ivec2 size) {
  return static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4;
}

// Binds a pixel-pack buffer for the scope and puts the previous one back.
class PackBufferBinding {
 public:
  // The old binding has to come back: while a pack buffer is bound, glReadPixels takes its pointer
  // as an offset into that buffer, so a read into ordinary memory elsewhere would go wrong.
  explicit PackBufferBinding(unsigned int buffer) {
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &previous_);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
  }
  ~PackBufferBinding() { glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(previous_)); }
  PackBufferBinding(const PackBufferBinding&) = delete;
  PackBufferBinding& operator=(const PackBufferBinding&) = delete;

 private:
  GLint previous_ = 0;
};

}  // namespace

FrameSaver::~FrameSaver() {
  // Finishing first sends the buffers of copies still under way to spare_, so the line below
  // deletes those too.
  Finish();
  if (!spare_.empty()) glDeleteBuffers(static_cast<GLsizei>(spare_.size()), spare_.data());
}

void FrameSaver::Save(glm::ivec2 size, std::filesystem::path file, Written written) {
  Read read{0, nullptr, size, std::move(file), std::move(written)};
  if (spare_.empty()) {
    glGenBuffers(1, &read.buffer);
  } else {
    read.buffer = spare_.back();
    spare_.pop_back();
  }
  {
    PackBufferBinding binding(read.buffer);
    // Storage is set anew on each Save, since a spare buffer may come from a frame of another
    // size.
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(BytesOf(size)), nullptr,
                 GL_STREAM_READ);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Into the buffer: the call returns without waiting for the card.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  // Placed after the read, so the fence signals only once the copy is complete.
  read.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  reads_.push_back(std::move(read));
}

void FrameSaver::Poll() {
  while (!reads_.empty()) {
    // A zero timeout only asks for the state. The loop stops at the first unfinished copy, which
    // keeps files in the order asked.
    const GLenum state = glClientWaitSync(SyncOf(reads_.front().fence), 0, 0);
    if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) break;
    HandOn(reads_.front());
    reads_.pop_front();
  }
  Report(writer_.TakeFinished());
}

void FrameSaver::Finish() {
  constexpr GLuint64 kSecond = 1'000'000'000;
  while (!reads_.empty()) {
    // Mapping waits for the copy anyway; waiting here first only bounds each wait.
    glClientWaitSync(SyncOf(reads_.front().fence), GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
    HandOn(reads_.front());
    reads_.pop_front();
  }
  Report(writer_.Finish());
}

void FrameSaver::HandOn(Read& read) {
  glDeleteSync(SyncOf(read.fence));
  read.fence = nullptr;
  std::vector<std::uint8_t> rgba;
  {
    PackBufferBinding binding(read.buffer);
    const std::size_t bytes = BytesOf(read.size);
    if (const void* pixels = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0,
                                              static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT)) {
      rgba.resize(bytes);
      std::memcpy(rgba.data(), pixels, bytes);
      glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
  }
  spare_.push_back(read.buffer);
  // Pixels that could not be mapped reach the writer empty, so the file fails in its turn.
  writing_.push_back({read.file, std::move(read.written)});
  // writing_ received its own copy of the path above, because this call moves the original away.
  writer_.Write(std::move(read.file), read.size.x, read.size.y, std::move(rgba));
}

void FrameSaver::Report(const std::vector<PngWriter::Result>& results) {
  for (const PngWriter::Result& result : results) {
    // Pairing is by position, so it relies on the writer returning one result per Write, in order.
    // The entry leaves the queue before its callback runs, so pending() no longer counts it there.
    Writing done = std::move(writing_.front());
    writing_.pop_front();
    if (done.written) done.written(result.file, result.written);
  }
}

}  // namespace rv
