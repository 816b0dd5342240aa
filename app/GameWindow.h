#pragma once

#include <memory>
#include <string>

namespace rv {
class FrameRenderer;
class Window;
}  // namespace rv

namespace app {

// A window with its renderer, for the commands that play in one.
struct GameWindow {
  std::unique_ptr<rv::Window> window;
  std::unique_ptr<rv::FrameRenderer> renderer;

  // Opens both; on failure prints one error naming `what` and the headless command to use
  // instead, and answers an empty window.
  static GameWindow Open(const std::string& what, const std::string& headlessCommand);
  explicit operator bool() const { return window && renderer; }
};

// Saves the frame just drawn as `<prefix><number>.png` in the working folder, and says so once the
// file is written (a few frames later, or when the window closes).
void SaveFrame(rv::Window& window, const std::string& prefix, int number);

}  // namespace app
