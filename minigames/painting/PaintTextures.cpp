/*
 * Draws pictures by evaluating a colour function at each pixel centre. Make picks the function by
 * name, and Draw fills a square RGBA texture with it, row 0 holding the lowest v.
 */
#include "minigames/painting/PaintTextures.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace minigames {
namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

rv::TextureRef Draw(std::string_view name, int size,
                    const std::function<Rgba(float, float)>& colorAt) {
  auto texture = std::make_shared<rv::Texture>(std::string(name), size, size);
  texture->pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The half pixel keeps u and v strictly between 0 and 1: at size 64, x = 0 gives about 0.008
      // and x = 63 about 0.992.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      const Rgba c = colorAt(u, v);
      std::uint8_t* p =
          &texture->pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                            static_cast<std::size_t>(x)) *
                           4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  }
  return texture;
}

Rgba Disc(float u, float v) {
  // Alpha is either 255 or 0. The radius 0.5 reaches the middle of each side, so only the corners
  // can be transparent.
  const float d = std::hypot(u - 0.5f, v - 0.5f);
  return {255, 255, 255, static_cast<std::uint8_t>(d <= 0.5f ? 255 : 0)};
}

Rgba Sunrise(float u, float v) {
  // The sun is tested first because it overlaps two bands: centre 0.35 and radius 0.2 span v 0.15
  // to 0.55, across green and orange.
  if (std::hypot(u - 0.5f, v - 0.35f) < 0.2f) return {255, 214, 10, 255};
  if (v < 0.3f) return {34, 139, 34, 255};
  return v < 0.6f ? Rgba{255, 120, 40, 255} : Rgba{230, 60, 120, 255};
}

Rgba Checker(float u, float v) {
  // Truncation numbers a 4 x 4 board: u 0.3, v 0.1 gives 1 + 0, odd, so yellow.
  const bool dark = (static_cast<int>(u * 4.0f) + static_cast<int>(v * 4.0f)) % 2 == 0;
  return dark ? Rgba{20, 40, 200, 255} : Rgba{250, 200, 0, 255};
}

}  // namespace

rv::TextureRef PaintTextures::Make(std::string_view name, int size) {
  if (name == kBrushRound) return Draw(name, size, Disc);
  if (name == kRevealSunrise) return Draw(name, size, Sunrise);
  if (name == kRevealChecker) return Draw(name, size, Checker);
  return nullptr;
}

}  // namespace minigames
