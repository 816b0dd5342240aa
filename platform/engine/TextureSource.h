#pragma once

#include <cstdint>

#include "platform/engine/Texture.h"

namespace rv {

// Keeps the current image of textures that change while they are shown (the painting game's
// masks): either in a texture of the drawing context, or in the texture's pixels, counting each
// change so that the front end knows when to upload them again.
class TextureSource {
 public:
  virtual ~TextureSource() = default;

  // The OpenGL texture holding the image, 0 when the pixels hold it.
  virtual unsigned int NativeTexture(const Texture& texture) const = 0;
  // Grows each time the texture's pixels change (0 for a texture this source does not know).
  virtual std::uint64_t Revision(const Texture& texture) const = 0;
};

}  // namespace rv
