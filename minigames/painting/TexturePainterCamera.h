#pragma once

#include <vector>

#include "minigames/painting/PaintPasses.h"
#include "minigames/painting/TexturePainterConfiguration.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/UiImage.h"

namespace minigames {

// On the camera that views the paintable objects. Every frame it draws the view once more with
// the capture shader (texture coordinates and object ids; the camera's own view is unaffected)
// and cuts the brush square around the cursor out of that capture. Place it before the paintable
// objects in the scene so they stamp this frame's brush. Main thread only.
class TexturePainterCamera final : public rv::Component {
 public:
  TexturePainterCamera() : Component(rv::kUpdate) {}

  // The painter camera and its brush texture, class-wide (the last one created wins).
  static rv::Ref<rv::Camera> viewCamera;
  static rv::TextureRef brushRenderTexture;

  rv::Ref<TexturePainterConfiguration> config;
  rv::Ref<rv::UiImage> debugImage;

  // The capture target's size (the passes hold its texels).
  rv::TextureRef viewCameraTexure;
  float aspect = 1.0f;

  void Awake() override;
  void Update() override;

  // The brush square of the last frame: lower-left corner and size, in viewport fractions.
  glm::vec4 offsetScale() const { return offsetScale_; }

 private:
  void CollectItems(rv::GameObject& object);

  rv::Camera* camera_ = nullptr;
  std::vector<PaintCaptureItem> items_;
  glm::vec4 offsetScale_{0.0f};
};

}  // namespace minigames
