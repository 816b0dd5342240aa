#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace rv {

// An OpenGL 3.3 core context without a window: EGL's surfaceless platform (Mesa's software
// renderer works) drawing into a framebuffer object of a fixed size, made current on the calling
// thread. For screenshots, tests and benchmarks. Main thread only.
class OffscreenContext {
 public:
  // Throws RenderError naming what is missing (EGL, the surfaceless platform, OpenGL 3.3).
  explicit OffscreenContext(glm::ivec2 size);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  glm::ivec2 size() const { return size_; }
  // Binds the framebuffer for drawing (the renderer draws into whatever is bound).
  void Bind() const;
  // Waits until everything drawn so far is in the framebuffer.
  void Finish() const;
  // Waits for drawing to finish and reads the framebuffer: RGBA, rows bottom to top.
  void ReadPixels(std::vector<std::uint8_t>& rgba) const;
  // The driver's renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)").
  std::string rendererName() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  glm::ivec2 size_;
};

}  // namespace rv
