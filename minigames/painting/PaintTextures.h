#pragma once

#include <string_view>

#include "platform/engine/Texture.h"

namespace minigames {

// The painting game's pictures, drawn in code so the game needs no art files. Scene data names
// them: "painting/brush-round" (a soft-edged disc, the brush shape), "painting/reveal-sunrise"
// (sky bands over a sun) and "painting/reveal-checker" (a two-colour board).
class PaintTextures {
 public:
  static constexpr std::string_view kBrushRound = "painting/brush-round";
  static constexpr std::string_view kRevealSunrise = "painting/reveal-sunrise";
  static constexpr std::string_view kRevealChecker = "painting/reveal-checker";

  // A new texture with pixels for a known name at that size; nullptr for an unknown name.
  static rv::TextureRef Make(std::string_view name, int size = 64);
};

}  // namespace minigames
