/*
 * Encodes a generated pixel pattern as a PNG held in memory, using a copy of stb_image_write
 * private to this source file.
 */
#include "tests/framework/assets/AssetsTestSupport.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Halvora::Assets::test {

std::string PngImage(int width, int height) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.insert(pixels.end(),
                    {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
    }
  }
  std::string png;
  // Output goes to the callback, which appends it to png. The last argument is the row stride: 16
  // bytes at width 4.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<char*>(data),
                                                   static_cast<std::size_t>(size));
      },
      &png, width, height, 4, pixels.data(), width * 4);
  return png;
}

}  // namespace Halvora::Assets::test
