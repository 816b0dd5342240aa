#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/engine/Texture.h"

namespace rv {

class PaintPasses;

// OpenGL textures for the textures of painted materials ("_RevealTex", "_MaskTex"): a mask the
// OpenGL passes hold is shown from their own texture; anything else is uploaded from its pixels,
// again whenever the passes report a new revision of it (the CPU passes' masks). Entries go when
// their texture does. Needs a current OpenGL context for its whole life. Main thread only.
class PaintTextureCache {
 public:
  PaintTextureCache() = default;
  ~PaintTextureCache();
  PaintTextureCache(const PaintTextureCache&) = delete;
  PaintTextureCache& operator=(const PaintTextureCache&) = delete;

  // 0 when the texture has neither pixels nor a texture of the passes. `passes` may be null.
  unsigned int Resolve(const TextureRef& texture, const PaintPasses* passes);
  // Frees the uploads of textures that are gone.
  void DropExpired();

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    unsigned int texture = 0;
    std::uint64_t revision = 0;
  };

  std::map<const Texture*, Entry> entries_;
};

}  // namespace rv
