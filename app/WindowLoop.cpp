#include "app/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "minigames/painting/gl/GlPaintPasses.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/RenderError.h"
#include "platform/render/SdlInputSource.h"
#include "sdk/Quokit.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// A frame that took longer (a stall, a drag of the window) still moves the game by this much only.
constexpr double kMaxFrameSeconds = 0.1;
// While paused the loop sleeps in the event wait this long between checks.
constexpr int kPausedWaitMilliseconds = 100;

// Saves the frame just drawn as `<prefix><number>.png` in the working folder, and says so once the
// file is written (a few frames later, or when the window closes).
void SaveFrame(rv::Window& window, const std::string& prefix, int number) {
  window.SaveFrame(prefix + std::to_string(number) + ".png",
                   [](const std::filesystem::path& file, bool written) {
                     if (written) {
                       std::printf("wrote %s\n", file.c_str());
                     } else {
                       std::fprintf(stderr, "rizuvizer: could not write %s\n", file.c_str());
                     }
                   });
}

}  // namespace

std::unique_ptr<WindowLoop> WindowLoop::Open(const std::string& what,
                                             const std::string& headlessCommand) {
  std::unique_ptr<WindowLoop> loop(new WindowLoop());
  try {
    loop->window_ = std::make_unique<rv::Window>(rv::WindowSettings{});
    loop->renderer_ = std::make_unique<rv::FrameRenderer>();
    minigames::GlPaintPasses::Offer();
  } catch (const rv::RenderError& error) {
    std::fprintf(stderr, "rizuvizer: cannot open %s: %s.\nPlay without a window with: %s\n",
                 what.c_str(), error.what(), headlessCommand.c_str());
    return nullptr;
  }
  loop->pointer_ = std::make_unique<rv::SdlInputSource>();
  return loop;
}

WindowLoop::~WindowLoop() = default;

rv::SdlInputSource& WindowLoop::UseInput(rv::World& world) {
  input_ = &rv::Input::Of(world).SetSource(std::make_unique<rv::SdlInputSource>());
  return *input_;
}

void WindowLoop::Run(rv::World& world, const WindowHooks& hooks, const std::string& framePrefix) {
  if (input_ == nullptr) UseInput(world);
  std::vector<rv::WindowEvent> events;
  int framesSaved = 0;
  auto last = Clock::now();
  while (running_) {
    events.clear();
    window_->PollEvents(*pointer_, events);
    for (const rv::WindowEvent& event : events) Handle(event, hooks);
    ForwardPointer(hooks);
    if (minimized_ || !focused_) {
      window_->WaitForEvent(kPausedWaitMilliseconds);
      last = Clock::now();  // no jump in game time when the game comes back
      continue;
    }
    const auto now = Clock::now();
    const double dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
    last = now;
    world.Tick(dt);
    const glm::ivec2 size = window_->drawableSize();
    if (hooks.beforeDraw) hooks.beforeDraw();
    renderer_->Draw(world, size);
    if (frameWanted_) {
      frameWanted_ = false;
      SaveFrame(*window_, framePrefix, ++framesSaved);
    }
    window_->SwapBuffers();
  }
}

void WindowLoop::Handle(const rv::WindowEvent& event, const WindowHooks& hooks) {
  using Type = rv::WindowEvent::Type;
  using Key = rv::WindowEvent::Key;
  switch (event.type) {
    case Type::Quit:
      running_ = false;
      break;
    case Type::Minimized:
      minimized_ = true;
      sdk::Quokit::OnApplicationPause(true);  // a phone game goes to the background
      break;
    case Type::Restored:
      minimized_ = false;
      sdk::Quokit::OnApplicationPause(false);
      break;
    case Type::FocusLost:
      focused_ = false;
      break;
    case Type::FocusGained:
      focused_ = true;
      break;
    case Type::Resized:
      break;  // the next frame draws at the new size
    case Type::Key:
      if (event.key == Key::Escape) {
        running_ = false;
      } else if (event.key == Key::Screenshot) {
        frameWanted_ = true;
      } else if (hooks.onKey) {
        hooks.onKey(event.key);
      }
      break;
  }
}

void WindowLoop::ForwardPointer(const WindowHooks& hooks) {
  std::vector<rv::PointerEvent> pending;
  pointer_->Poll(pending);
  input_->SetScreenSize(pointer_->screenSize());
  for (const rv::PointerEvent& event : pending) {
    if (hooks.takePointer && hooks.takePointer(event)) continue;
    input_->Push(event);
  }
}

}  // namespace app
