#include "app/GameWindow.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "minigames/painting/gl/GlPaintPasses.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/PngFile.h"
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
    return {};
  }
  return opened;
}

void SaveFrame(glm::ivec2 size, const std::string& prefix, int number) {
  std::vector<std::uint8_t> rgba;
  rv::FrameRenderer::ReadPixels(size, rgba);
  const std::string name = prefix + std::to_string(number) + ".png";
  if (rv::WritePng(name, size.x, size.y, rgba)) {
    std::printf("wrote %s\n", name.c_str());
  } else {
    std::fprintf(stderr, "rizuvizer: could not write %s\n", name.c_str());
  }
}

}  // namespace app
