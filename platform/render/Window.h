#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FrameSaver.h"

namespace rv {

class SdlInputSource;

struct WindowSettings {
  std::string title = "RizuvIzer";
  glm::ivec2 size{720, 1280};  // portrait, like a phone
};

// What the window tells the program besides pointer events.
struct WindowEvent {
  enum class Type { Quit, Resized, Minimized, Restored, FocusLost, FocusGained, Key };
  // Keys the game has shortcuts for.
  enum class Key {
    None,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Space,
    Escape,
    Screenshot,
    Tab,
    Enter
  };
  Type type = Type::Quit;
  Key key = Key::None;
};

// A resizable SDL2 window with an OpenGL 3.3 core context (made current on the calling thread)
// and vertical sync. Mouse and touch events go to an input source in drawable pixels from the
// bottom-left corner; window and key events come back from PollEvents. Frames it saves are written
// while the game goes on, and all of them before the window closes. Main thread only.
class Window {
 public:
  // Throws RenderError naming what is missing: no display to open a window on, or no OpenGL 3.3
  // core context.
  explicit Window(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drains the pending events: pointer events into `input`, the others appended to `out`.
  void PollEvents(SdlInputSource& input, std::vector<WindowEvent>& out);
  // Blocks up to the time for the next event (used while paused, so a paused game costs nothing).
  void WaitForEvent(int milliseconds);
  // Shows the frame drawn and reports the saved frames written meanwhile.
  void SwapBuffers();
  // Saves the frame drawn so far (call before SwapBuffers) as a PNG file; `written` is called
  // from a later SwapBuffers, or when the window closes, once the file is written or has failed.
  void SaveFrame(std::filesystem::path file, FrameSaver::Written written = {});
  // The size in pixels OpenGL draws (may exceed the window's size on high-density screens).
  glm::ivec2 drawableSize() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::unique_ptr<FrameSaver> saver_;  // goes first, while the context is still there
};

}  // namespace rv
