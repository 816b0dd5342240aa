#pragma once

#include <string>
#include <vector>

#include "minigames/painting/TexturePainterConfiguration.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/UiImage.h"

namespace minigames {

// A 3D object whose hidden picture (its reveal texture) shows wherever the brush has passed. It
// keeps a paint mask that starts cleared on its first frame and only gains paint; while the
// primary pointer is held it stamps the brush into the mask every frame (the id test happens in
// the stamp pass, so it stamps whether or not the brush is over it). Main thread only.
class PaintableObject final : public rv::Component {
 public:
  PaintableObject() : Component(rv::kUpdate) {}

  // Enabled paintable objects, in enable order.
  static std::vector<PaintableObject*> objects;

  rv::Event<> onPainted;  // after each stamp

  rv::Ref<TexturePainterConfiguration> config;
  std::string revealTexture;  // a PaintTextures name
  bool useNormalMap = false;
  std::string revealNormalMap;
  int paintTextureResolution = 256;
  rv::Ref<rv::UiImage> debugImage;

  rv::MeshRenderer* renderer() const { return renderer_; }
  const rv::TextureRef& GetPaintMask() const { return paintMask_; }
  int id() const { return id_; }

  void Clear();
  void Paint();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The smallest multiple of 5 that no other enabled object holds: ids stay 5, 10, ... in enable
  // order, and an object enabled again never takes the id of another (their paint would cross).
  static int FreeId();
  bool ready() const { return renderer_ != nullptr && paintMask_ && config; }

  rv::MeshRenderer* renderer_ = nullptr;
  rv::TextureRef paintMask_;
  rv::TextureRef reveal_;
  int id_ = 0;
};

}  // namespace minigames
