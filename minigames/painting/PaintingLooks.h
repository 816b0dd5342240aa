#pragma once

#include <string_view>

namespace rv {
class World;
}

namespace minigames {

// The properties of a painted material that hold the picture and the paint mask.
inline constexpr std::string_view kRevealTextureProperty = "_RevealTex";
inline constexpr std::string_view kMaskTextureProperty = "_MaskTex";

// Tells the world's front end how painted materials look: the standard painting shaders show the
// picture where the mask is painted. Safe to call more than once.
void AddPaintingLooks(rv::World& world);

}  // namespace minigames
