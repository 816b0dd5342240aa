#include "platform/render/PngFile.h"

#include <stb/stb_image_write.h>

#include <cstddef>

namespace rv {

bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgbaBottomUp) {
  if (width <= 0 || height <= 0 ||
      rgbaBottomUp.size() !=
          static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return false;
  }
  const int stride = width * 4;
  // Start at the top row and walk up the buffer with a negative stride: no flipped copy needed.
  const std::uint8_t* top =
      rgbaBottomUp.data() + static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(stride);
  return stbi_write_png(file.string().c_str(), width, height, 4, top, -stride) != 0;
}

}  // namespace rv
