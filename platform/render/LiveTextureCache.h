#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/engine/Texture.h"

namespace rv {

class TextureSource;

// OpenGL textures for textures whose image changes while they are shown (MaterialLooks reveals): a
// texture its source holds in a texture of its own is shown from that; anything else is uploaded
// from its pixels, again whenever the source reports a new revision of it. Entries go when their
// texture does. Needs a current OpenGL context for its whole life. Main thread only.
class LiveTextureCache {
 public:
  LiveTextureCache() = default;
  ~LiveTextureCache();
  LiveTextureCache(const LiveTextureCache&) = delete;
  LiveTextureCache& operator=(const LiveTextureCache&) = delete;

  // 0 when the texture has neither pixels nor a texture of the source. `source` may be null.
  unsigned int Resolve(const TextureRef& texture, const TextureSource* source);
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
