#pragma once

#include <cstdint>

#include "minigames/painting/TexturePainterConfiguration.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"

namespace minigames {

// Measures how much of the paint mask of the PaintableObject on its own object is painted. A
// count reduces the mask to one pixel whose red byte is the painted fraction and reads it back,
// which waits for the graphics card: callers throttle it (UIPixelProgressBar counts at most four
// times a second). Main thread only.
class PixelCounter final : public rv::Component {
 public:
  struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
  };

  rv::Event<> onCountChanged;  // after every stamp of the object

  rv::Ref<TexturePainterConfiguration> config;
  int sampleResolution = 16;

  rv::TextureRef testTexture;
  rv::MaterialRef counterMaterial;
  Pixel pixel;

  // 0 (nothing painted) .. 255 (all painted); 0 before the first frame.
  int Count();
  float CountDt() { return static_cast<float>(Count()) / 255.0f; }
  void debugCount();

  void Start() override;

 private:
  rv::Subscription painted_;
};

}  // namespace minigames
