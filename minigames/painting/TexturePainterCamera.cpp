/*
 * Keeps the brush square in step with the pointer. Awake publishes the camera and the brush
 * texture in class-wide statics and gives the brush shape to the shared brush material. Each
 * Update gathers the meshes the camera draws, captures them, then places the square from the
 * cursor's static position and size and cuts it out. The capture has to come before the cut, which
 * reads its texels.
 */
#include "minigames/painting/TexturePainterCamera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "minigames/painting/UITexturePainterCursor.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace minigames {

rv::Ref<rv::Camera> TexturePainterCamera::viewCamera;
rv::TextureRef TexturePainterCamera::brushRenderTexture;

void TexturePainterCamera::Awake() {
  camera_ = gameObject().GetComponent<rv::Camera>();
  if (camera_ == nullptr || !config) {
    rv::Console::Error("TexturePainterCamera needs a Camera on its object and a config",
                       &gameObject());
    return;
  }
  viewCamera = rv::Ref<rv::Camera>(camera_);
  viewCameraTexure = std::make_shared<rv::Texture>("viewCameraTexure", camera_->pixelWidth(),
                                                   camera_->pixelHeight());
  aspect = static_cast<float>(camera_->pixelWidth()) / static_cast<float>(camera_->pixelHeight());
  const int side = config->brushResolution;
  brushRenderTexture = std::make_shared<rv::Texture>("brushRenderTexture", side, side);
  config->BrushMaterial().SetTexture("_BrushTex", config->BrushTexture());
  if (debugImage) debugImage->sprite = brushRenderTexture->name;
}

void TexturePainterCamera::Update() {
  if (camera_ == nullptr || !config) return;
  items_.clear();
  for (const auto& scene : world().scenes()) {
    for (rv::GameObject* root : scene->rootObjects()) CollectItems(*root);
  }
  const glm::ivec2 size(camera_->pixelWidth(), camera_->pixelHeight());
  viewCameraTexure->width = size.x, viewCameraTexure->height = size.y;
  PaintPasses& passes = config->Passes();
  passes.Capture({camera_->projectionMatrix() * camera_->worldToCameraMatrix(), size}, items_);

  const float p = UITexturePainterCursor::sizeAsScreenWidthPercent;
  // Multiplying by the aspect makes the area square in pixels: in a 1000 x 500 view with p = 0.2,
  // s is (0.2, 0.4), which is 200 pixels both ways.
  const glm::vec2 s(p, p * aspect);
  const glm::vec2 pointer = UITexturePainterCursor::position;
  // Half the size is taken off to centre the square on the pointer: in that view a pointer at
  // (500, 250) gives o = (0.4, 0.3).
  const glm::vec2 o(pointer.x / static_cast<float>(size.x) - s.x * 0.5f,
                    pointer.y / static_cast<float>(size.y) - s.y * 0.5f);
  offsetScale_ = {o.x, o.y, s.x, s.y};
  rv::Material& brush = config->BrushMaterial();
  brush.SetVector("_OffsetScale", offsetScale_);
  passes.CutBrush(brush, config->brushResolution);
}

// An inactive object or a canvas ends the walk for its whole branch, while a layer the camera does
// not draw skips just the object's own meshes and still visits its children.
void TexturePainterCamera::CollectItems(rv::GameObject& object) {
  if (!object.activeInHierarchy()) return;
  if (object.GetComponent<rv::Canvas>() != nullptr) return;  // the interface is not in the view
  if (camera_->DrawsLayer(object.layer())) {
    for (const auto& component : object.components()) {
      const auto* mesh = dynamic_cast<const rv::MeshRenderer*>(component.get());
      if (mesh == nullptr || !mesh->enabled()) continue;
      const rv::Material* material = mesh->sharedMaterial.get();
      const glm::mat4 model = glm::scale(
          glm::translate(mesh->transform().localToWorldMatrix(), mesh->center), mesh->size);
      // A mesh without a material gets id 0. It is still captured, so that it hides the paintable
      // surfaces behind it.
      items_.push_back(
          {mesh->mesh, model, material != nullptr ? material->GetFloat("_ObjectID") : 0.0f});
    }
  }
  for (rv::Transform* child : object.transform().children()) CollectItems(child->gameObject());
}

}  // namespace minigames
