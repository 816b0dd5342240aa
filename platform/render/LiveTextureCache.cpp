/*
 * Resolve prefers a texture the source already holds and otherwise falls back to an upload kept in
 * entries_, which is redone only when the revision or the texture behind the key changes.
 * DropExpired removes uploads whose texture has gone, and the destructor frees the rest.
 */
#include "platform/render/LiveTextureCache.h"

#include "platform/engine/TextureSource.h"
#include "platform/render/GlApi.h"

namespace rv {

LiveTextureCache::~LiveTextureCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
}

unsigned int LiveTextureCache::Resolve(const TextureRef& texture, const TextureSource* source) {
  if (!texture) return 0;
  if (source != nullptr) {
    if (const unsigned int native = source->NativeTexture(*texture); native != 0) return native;
  }
  if (!texture->hasPixels()) return 0;
  Entry& entry = entries_[texture.get()];
  // Without a source the revision counts as 0, so repeated calls without one keep the first
  // upload.
  const std::uint64_t revision = source != nullptr ? source->Revision(*texture) : 0;
  // Keys are plain addresses, and a new texture can land on the address of a destroyed one. The
  // weak pointer tells them apart, so the newcomer gets its own pixels uploaded into the entry's
  // existing GL texture.
  const bool same = !entry.source.expired() && entry.source.lock() == texture;
  if (same && entry.texture != 0 && entry.revision == revision) return entry.texture;
  if (entry.texture == 0) glGenTextures(1, &entry.texture);
  entry.source = texture;
  entry.revision = revision;
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture->pixels.data());
  return entry.texture;
}

void LiveTextureCache::DropExpired() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.texture);
      // erase returns the next entry; stepping on from the erased iterator would be invalid.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rv
