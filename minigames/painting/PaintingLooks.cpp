/*
 * Registers one reveal description, the picture and mask property names, with the world's
 * MaterialLooks.
 */
#include "minigames/painting/PaintingLooks.h"

#include <string>

#include "minigames/painting/PaintPasses.h"
#include "platform/engine/MaterialLooks.h"

namespace minigames {

void AddPaintingLooks(rv::World& world) {
  rv::MaterialLooks& looks = rv::MaterialLooks::Of(world);
  const rv::MaterialLooks::Reveal painted{std::string(kRevealTextureProperty),
                                          std::string(kMaskTextureProperty)};
  // Both shaders share the description because PaintableObject sets the same two texture
  // properties for either.
  looks.AddReveal(std::string(paint_shaders::kStandard), painted);
  looks.AddReveal(std::string(paint_shaders::kStandardNormals), painted);
}

}  // namespace minigames
