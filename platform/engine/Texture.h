#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rv {

// An image a material can sample: a name, a size and, when the image lives in memory, its RGBA
// pixels (8 bits per channel, rows bottom to top, width * height * 4 bytes). A texture known only
// by name (scene data, procedural art) has no pixels. Shared by pointer (TextureRef).
struct Texture {
  Texture() = default;
  Texture(std::string textureName, int w, int h)
      : name(std::move(textureName)), width(w), height(h) {}

  bool hasPixels() const { return !pixels.empty(); }

  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace rv
