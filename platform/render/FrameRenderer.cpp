/*
 * Builds a frame in two layers: first the world through its main camera, or plain black when there
 * is none, then the interface on top. The drawers live together in Parts and share one batch and
 * one font. The interface pass opens with Begin, paints canvases, panels and the edge flash in
 * that order, so later ones cover earlier ones, and ends with Flush.
 */
#include "platform/render/FrameRenderer.h"

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/render/AdvertPanel.h"
#include "platform/render/BatchRenderer.h"
#include "platform/render/CrossPromoPanel.h"
#include "platform/render/GlApi.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/PrivacyPopupPanel.h"
#include "platform/render/SceneDrawer.h"

namespace rv {

// Members are built top to bottom and destroyed in reverse, so the font, meshes and batch handed
// to scene and ui exist before them and outlive them.
struct FrameRenderer::Parts {
  explicit Parts(const std::filesystem::path& fontFile)
      : font(fontFile), scene(meshes, batch, font.texture(), font.whiteTexel()), ui(batch, font) {}

  Font font;
  MeshDrawer meshes;
  BatchRenderer batch;
  SceneDrawer scene;
  UiDrawer ui;
};

FrameRenderer::FrameRenderer(const std::filesystem::path& fontFile)
    : parts_(std::make_unique<Parts>(fontFile)) {}

// Defined here because unique_ptr can only delete Parts where the type is complete; the header
// merely declares it.
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::SetSpriteLooks(SpriteLooks looks) {
  parts_->ui.SetSpriteLooks(std::move(looks));
}

void FrameRenderer::Draw(World& world, glm::ivec2 size) {
  Camera::SetScreenSize(size.x, size.y);
  glViewport(0, 0, size.x, size.y);
  if (const Camera* camera = Camera::main(world)) {
    parts_->scene.Draw(world, *camera);
    stats_ = {parts_->scene.meshesDrawn(), parts_->scene.particlesDrawn()};
  } else {
    // No scene pass runs on this path, so colour and depth are cleared here; otherwise old
    // contents would show behind the interface.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stats_ = {};
  }
  UiDrawer& ui = parts_->ui;
  ui.Begin(size);
  ui.DrawCanvases(world);
  if (adverts_ != nullptr) adverts_->Draw(ui, size);
  if (crossPromo_ != nullptr) crossPromo_->Draw(ui, size);
  if (panel_ != nullptr && panel_->showing()) panel_->Draw(ui, size);
  ui.EdgeFlash(edgeFlash_);
  ui.Flush();
}

void FrameRenderer::ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& rgba) {
  rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace rv
