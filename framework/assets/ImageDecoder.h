#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Texture.h"

namespace Halvora::Assets {

// Decodes PNG and JPEG images into textures (RGBA, rows bottom to top). Any thread.
class ImageDecoder {
 public:
  // Larger images are refused before any pixel is decoded.
  static constexpr int kMaxSide = 8192;
  static constexpr std::int64_t kMaxPixels = 32ll * 1024 * 1024;

  // The texture, or null when the bytes are not a whole PNG or JPEG image within the limits.
  static rv::TextureRef Decode(const std::vector<std::uint8_t>& bytes);
};

}  // namespace Halvora::Assets
