/*
 * Turns PNG or JPEG bytes into a texture in two steps: the header alone gives the size to check
 * against the limits, then the pixels are decoded and their rows copied in reverse. Every refusal
 * returns null.
 */
#include "framework/assets/ImageDecoder.h"

#include <climits>
#include <cstring>
#include <memory>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace Halvora::Assets {
namespace {

struct PixelsDeleter {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

rv::TextureRef ImageDecoder::Decode(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) return nullptr;
  // The product is taken in 64 bits so it cannot overflow an int. 8192 x 4096 is exactly
  // kMaxPixels and passes, while 8192 x 4097 is refused although both sides are within kMaxSide.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<std::int64_t>(width) * height > kMaxPixels) {
    return nullptr;
  }
  // The final 4 forces four channels whatever the file holds, which the row size below relies on.
  std::unique_ptr<stbi_uc, PixelsDeleter> pixels(
      stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4));
  if (!pixels) return nullptr;
  auto texture = std::make_shared<rv::Texture>(std::string(), width, height);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  texture->pixels.resize(row * static_cast<std::size_t>(height));
  // The image's rows run top to bottom, the texture's bottom to top.
  for (int y = 0; y < height; ++y) {
    std::memcpy(texture->pixels.data() + row * static_cast<std::size_t>(height - 1 - y),
                pixels.get() + row * static_cast<std::size_t>(y), row);
  }
  return texture;
}

}  // namespace Halvora::Assets
