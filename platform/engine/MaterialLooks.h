#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/WorldSystem.h"

namespace rv {

class Material;
class TextureSource;
class World;

// How the front end draws materials beyond their colour, by the names the game and the mini-games
// give their shaders and properties: a vertical gradient for materials that hold both colours of a
// gradient pair (backdrops), and, by shader, a reveal: lit, showing one texture where a mask
// texture is painted (its alpha at least one half) and the material's own colour elsewhere. Filled
// when a world is set up; the front end reads it and knows no names of its own. Main thread only.
class MaterialLooks final : public WorldSystem {
 public:
  struct Gradient {
    std::string topColor;
    std::string bottomColor;
  };
  struct Reveal {
    std::string revealTexture;
    std::string maskTexture;
  };

  // The world's table, added on first use.
  static MaterialLooks& Of(World& world);
  // The world's table when it has one, else nullptr.
  static const MaterialLooks* Find(const World& world);

  // Adds a gradient pair (once: a pair already known is not added again).
  void AddGradient(Gradient gradient);
  // The first gradient pair whose two colours the material holds; nullptr when none.
  const Gradient* GradientOf(const Material& material) const;

  // Sets (or replaces) the reveal of a shader.
  void AddReveal(std::string shader, Reveal reveal);
  // The reveal of materials with that shader; nullptr when it has none.
  const Reveal* RevealOf(std::string_view shader) const;

  // Where the reveals' textures are kept when not (only) in their pixels; nullptr for none. Not
  // owned: whoever sets it lives as long as the world (the painting passes).
  void SetSource(const TextureSource* source) { source_ = source; }
  const TextureSource* source() const { return source_; }

 private:
  std::vector<Gradient> gradients_;
  std::vector<std::pair<std::string, Reveal>> reveals_;
  const TextureSource* source_ = nullptr;
};

}  // namespace rv
