#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/WorldSystem.h"

namespace rv {

class TextureSource;
class World;

// Materials drawn lit showing one texture where a mask texture is painted (its alpha at least
// one half) and their own colour elsewhere, by shader name, with the material properties that
// hold the two textures. Whoever paints (the painting mini-game) registers its shaders, and the
// source that keeps its masks current, when the world is set up; the front end reads it. Main
// thread only.
class RevealLooks final : public WorldSystem {
 public:
  struct Look {
    std::string revealTexture;
    std::string maskTexture;
  };

  // The world's table, added on first use.
  static RevealLooks& Of(World& world);
  // The world's table when it has one, else nullptr.
  static const RevealLooks* Find(const World& world);

  // Sets (or replaces) the look of a shader.
  void Add(std::string shader, Look look);
  // The look of materials with that shader; nullptr when it has none.
  const Look* For(std::string_view shader) const;

  // Where the looks' textures are kept when not (only) in their pixels; nullptr for none. Not
  // owned: the owner clears it before it goes.
  void SetSource(const TextureSource* source) { source_ = source; }
  const TextureSource* source() const { return source_; }

 private:
  std::map<std::string, Look, std::less<>> looks_;
  const TextureSource* source_ = nullptr;
};

}  // namespace rv
