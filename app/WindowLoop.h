#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/render/Window.h"

namespace rv {
class FrameRenderer;
class SdlInputSource;
class World;
struct PointerEvent;
}  // namespace rv

namespace app {

// What a command adds to the window's loop. Every hook may be empty.
struct WindowHooks {
  // A key press other than Escape (which quits) and F12 (which saves the frame).
  std::function<void(rv::WindowEvent::Key)> onKey;
  // A pointer event of the window; true when an overlay took it, else it goes to the game.
  std::function<bool(const rv::PointerEvent&)> takePointer;
  // Just before each frame is drawn.
  std::function<void()> beforeDraw;
};

// The game's window with its renderer, and the one loop that plays a world in it (the play and
// minigames commands): one frame per turn stepped by the real time since the last (a stall moves
// the game by a tenth of a second at most), the window's pointer events through the world's
// Input, Escape or closing the window to quit, F12 to write the frame into the working folder.
// Minimising the window or leaving it pauses the game (the SDK hears of the minimising as an
// application pause). Main thread only.
class WindowLoop {
 public:
  // Opens both; on failure prints one error naming `what` and the headless command to use
  // instead, and answers null.
  static std::unique_ptr<WindowLoop> Open(const std::string& what,
                                          const std::string& headlessCommand);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  rv::FrameRenderer& renderer() { return *renderer_; }
  glm::ivec2 drawableSize() const { return window_->drawableSize(); }

  // Installs the window's input source on the world's Input (the world owns it); taps of the
  // keyboard shortcuts go through it. Call before Run.
  rv::SdlInputSource& UseInput(rv::World& world);
  // Plays the world until the player quits. F12 frames are named `<framePrefix><n>.png`.
  void Run(rv::World& world, const WindowHooks& hooks, const std::string& framePrefix);

 private:
  WindowLoop() = default;
  void Handle(const rv::WindowEvent& event, const WindowHooks& hooks);
  void ForwardPointer(const WindowHooks& hooks);

  std::unique_ptr<rv::Window> window_;
  std::unique_ptr<rv::FrameRenderer> renderer_;
  std::unique_ptr<rv::SdlInputSource> pointer_;  // what the window delivers
  rv::SdlInputSource* input_ = nullptr;          // what the game's Input polls (owned by it)
  bool running_ = true;
  bool minimized_ = false;
  bool focused_ = true;
  bool frameWanted_ = false;
};

}  // namespace app
