/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into the program's own
 * input. The constructor builds video, window, context and frame saver in that order, keeping the
 * SDL handles in State, whose destructor undoes as much as was built. PollEvents then splits the
 * queue: mouse and finger events are pushed into the input source, window and key events are
 * appended to the caller's list. A frame goes through drawing, an optional SaveFrame, then
 * SwapBuffers, which also polls the saver.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "platform/engine/InputSource.h"
#include "platform/engine/Touch.h"
#include "platform/render/GlApi.h"
#include "platform/render/RenderError.h"
#include "platform/render/SdlInputSource.h"

namespace rv {

// Exists before the first SDL call, so when the Window constructor throws, this destructor still
// runs. If only the video subsystem came up, both pointers are null and just SDL_QuitSubSystem is
// called.
struct Window::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoStarted = false;

  ~State() {
    // Reverse order of creation: the context was made for the window, and both need the video
    // subsystem.
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Scales window coordinates to drawable pixels and turns y upwards, since SDL counts it from the
  // top. With a 720x1280 window drawn at 1440x2560, the point (100, 200) becomes (200, 2560 - 400)
  // = (200, 2160). A window size of zero gives scale 1 instead of a division by zero.
  glm::vec2 ToDrawable(float x, float y) const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    const float sx = w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1.0f;
    return {x * sx, static_cast<float>(dh) - y * sy};
  }
};

namespace {

// Keypad digits and keypad Enter count as their main-keyboard twins. None marks a key without a
// shortcut, which PollEvents drops.
WindowEvent::Key KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_1:
    case SDLK_KP_1:
      return WindowEvent::Key::Digit1;
    case SDLK_2:
    case SDLK_KP_2:
      return WindowEvent::Key::Digit2;
    case SDLK_3:
    case SDLK_KP_3:
      return WindowEvent::Key::Digit3;
    case SDLK_4:
    case SDLK_KP_4:
      return WindowEvent::Key::Digit4;
    case SDLK_5:
    case SDLK_KP_5:
      return WindowEvent::Key::Digit5;
    case SDLK_SPACE:
      return WindowEvent::Key::Space;
    case SDLK_ESCAPE:
      return WindowEvent::Key::Escape;
    case SDLK_TAB:
      return WindowEvent::Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return WindowEvent::Key::Enter;
    case SDLK_F12:
      return WindowEvent::Key::Screenshot;
    default:
      return WindowEvent::Key::None;
  }
}

bool HasDisplayVariable() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

}  // namespace

Window::Window(const WindowSettings& settings) : state_(std::make_unique<State>()) {
  // Touches arrive as finger events only; SDL's copies of them as mouse events would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Without a display SDL would fall back to a driver that shows nothing (off-screen, a console):
  // only a video driver chosen on purpose (SDL_VIDEODRIVER) goes without one.
  if (!HasDisplayVariable() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    throw RenderError(
        "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw RenderError(
        std::string("no display to open a window on (") +
        (HasDisplayVariable() ? SDL_GetError() : "neither DISPLAY nor WAYLAND_DISPLAY is set") +
        ")");
  }
  // Set only after success, so that State's destructor does not quit a subsystem that failed to
  // start.
  state_->videoStarted = true;
  // SDL reads these attributes while creating the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  state_->window = SDL_CreateWindow(
      settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.x,
      settings.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (state_->window == nullptr) {
    throw RenderError(std::string("no window with OpenGL could be opened (") + SDL_GetError() +
                      ")");
  }
  state_->context = SDL_GL_CreateContext(state_->window);
  if (state_->context == nullptr) {
    throw RenderError(std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
  }
  SDL_GL_SetSwapInterval(1);
  saver_ = std::make_unique<FrameSaver>();
}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares it.
Window::~Window() = default;

void Window::PollEvents(SdlInputSource& input, std::vector<WindowEvent>& out) {
  SDL_Event event;
  const glm::ivec2 drawable = drawableSize();
  input.SetScreenSize(drawable);
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        out.push_back({WindowEvent::Type::Quit});
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          // The event carries no size; drawableSize gives the new one.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.push_back({WindowEvent::Type::Resized});
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            out.push_back({WindowEvent::Type::Minimized});
            break;
          case SDL_WINDOWEVENT_RESTORED:
          // Being shown counts as well, so a Restored can come without a Minimized before it.
          case SDL_WINDOWEVENT_SHOWN:
            out.push_back({WindowEvent::Type::Restored});
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back({WindowEvent::Type::FocusLost});
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back({WindowEvent::Type::FocusGained});
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        // Holding a key makes SDL repeat the key-down; only the first press passes, so a shortcut
        // fires once.
        if (event.key.repeat == 0 && KeyOf(event.key.keysym.sym) != WindowEvent::Key::None) {
          out.push_back({WindowEvent::Type::Key, KeyOf(event.key.keysym.sym)});
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          input.Push({event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down
                                                        : PointerEvent::Type::Up,
                      kMousePointerId,
                      state_->ToDrawable(static_cast<float>(event.button.x),
                                         static_cast<float>(event.button.y))});
        }
        break;
      case SDL_MOUSEMOTION:
        input.Push({PointerEvent::Type::Move, kMousePointerId,
                    state_->ToDrawable(static_cast<float>(event.motion.x),
                                       static_cast<float>(event.motion.y))});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const PointerEvent::Type type = event.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                        : event.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                                     : PointerEvent::Type::Move;
        // Finger positions are fractions of the window; ids are made small and non-negative.
        const glm::vec2 position{event.tfinger.x * static_cast<float>(drawable.x),
                                 (1.0f - event.tfinger.y) * static_cast<float>(drawable.y)};
        // Keeps the low 16 bits, 0 to 65535: an id of 65537 becomes 1. Down, move and up of one
        // finger get the same number, so the touch can be followed.
        input.Push({type, static_cast<int>(event.tfinger.fingerId & 0xffff), position});
        break;
      }
      default:
        break;
    }
  }
}

// With a null event pointer SDL leaves the event in the queue, so the next PollEvents still gets
// it.
void Window::WaitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(state_->window);
  saver_->Poll();
}

void Window::SaveFrame(std::filesystem::path file, FrameSaver::Written written) {
  saver_->Save(drawableSize(), std::move(file), std::move(written));
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(state_->window, &w, &h);
  return {w, h};
}

}  // namespace rv
