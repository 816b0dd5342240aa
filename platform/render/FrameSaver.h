#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/render/PngWriter.h"

namespace rv {

// Saves drawn frames as PNG files without holding up the frame: Save starts copying the bound
// framebuffer into a pixel buffer of the card and returns; a later Poll (once per frame) takes the
// pixels once the copy is done and hands them to a PngWriter, which compresses and writes them on
// its own thread. Each file's callback runs on the calling thread, from Poll or Finish, once the
// file is written or has failed. Finish (and the destructor) wait for every frame asked for. Needs
// the OpenGL context that was current at Save to be current for every call and at destruction.
// Main thread only.
class FrameSaver {
 public:
  using Written = std::function<void(const std::filesystem::path& file, bool written)>;

  FrameSaver() = default;
  ~FrameSaver();
  FrameSaver(const FrameSaver&) = delete;
  FrameSaver& operator=(const FrameSaver&) = delete;

  // Starts saving the framebuffer bound for reading, `size` pixels from its bottom-left corner.
  void Save(glm::ivec2 size, std::filesystem::path file, Written written = {});
  // Hands on the copies the card has finished and reports the files written since the last call.
  // Never waits.
  void Poll();
  // Waits until every frame asked for is written, reporting each.
  void Finish();
  // Frames asked for and not yet reported.
  std::size_t pending() const { return reads_.size() + writing_.size(); }

 private:
  struct Read {
    unsigned int buffer = 0;
    void* fence = nullptr;  // GLsync
    glm::ivec2 size{0, 0};
    std::filesystem::path file;
    Written written;
  };
  struct Writing {
    std::filesystem::path file;
    Written written;
  };

  // Moves the pixels of a finished copy to the writer and frees its buffer for reuse.
  void HandOn(Read& read);
  void Report(const std::vector<PngWriter::Result>& results);

  std::deque<Read> reads_;           // copies under way on the card, oldest first
  std::deque<Writing> writing_;      // files with the writer, in the order asked
  std::vector<unsigned int> spare_;  // pixel buffers free for the next Save
  PngWriter writer_;
};

}  // namespace rv
