#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace rv {

// Writes RGBA pixels (8 bits per channel, rows bottom to top as OpenGL reads them) as a PNG file
// with the top row first. False when the file cannot be written or the sizes do not match.
[[nodiscard]] bool WritePng(const std::filesystem::path& file, int width, int height,
                            const std::vector<std::uint8_t>& rgbaBottomUp);

}  // namespace rv
