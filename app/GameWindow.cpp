/*
 * Opens the window and renderer as a pair and saves numbered frames from it. Either both parts
 * exist or the caller gets an empty pair, which tests false.
 */
#include "app/GameWindow.h"

#include <cstdio>
#include <filesystem>

#include "minigames/painting/gl/GlPaintPasses.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/RenderError.h"
#include "platform/render/Window.h"

namespace app {

GameWindow GameWindow::Open(const std::string& what, const std::string& headlessCommand) {
  GameWindow opened;
  try {
    opened.window = std::make_unique<rv::Window>(rv::WindowSettings{});
    opened.renderer = std::make_unique<rv::FrameRenderer>();
    minigames::GlPaintPasses::Offer();
  } catch (const rv::RenderError& error) {
    std::fprintf(stderr, "rizuvizer: cannot open %s: %s.\nPlay without a window with: %s\n",
                 what.c_str(), error.what(), headlessCommand.c_str());
    // A fresh empty value, so a window that opened before the renderer failed is closed along with
    // the local one.
    return {};
  }
  return opened;
}

void SaveFrame(rv::Window& window, const std::string& prefix, int number) {
  // The callback captures nothing, since it may run after this function has returned and the
  // prefix is gone.
  window.SaveFrame(prefix + std::to_string(number) + ".png",
                   [](const std::filesystem::path& file, bool written) {
                     if (written) {
                       std::printf("wrote %s\n", file.c_str());
                     } else {
                       std::fprintf(stderr, "rizuvizer: could not write %s\n", file.c_str());
                     }
                   });
}

}  // namespace app
