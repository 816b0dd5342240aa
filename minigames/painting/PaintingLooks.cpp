#include "minigames/painting/PaintingLooks.h"

#include <string>

#include "minigames/painting/PaintPasses.h"
#include "platform/engine/RevealLooks.h"

namespace minigames {

void AddPaintingLooks(rv::World& world) {
  rv::RevealLooks& looks = rv::RevealLooks::Of(world);
  const rv::RevealLooks::Look painted{std::string(kRevealTextureProperty),
                                      std::string(kMaskTextureProperty)};
  looks.Add(std::string(paint_shaders::kStandard), painted);
  looks.Add(std::string(paint_shaders::kStandardNormals), painted);
}

}  // namespace minigames
