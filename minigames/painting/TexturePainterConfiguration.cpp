/*
 * Creates the shared brush and UV materials and the brush shape on first request and keeps them,
 * so callers work on the same instances. It also collects the shader names with which PaintSystem
 * is asked for the world's passes.
 */
#include "minigames/painting/TexturePainterConfiguration.h"

#include "minigames/painting/PaintSystem.h"
#include "minigames/painting/PaintTextures.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"

namespace minigames {

rv::MaterialRef TexturePainterConfiguration::MakeMaterial(const rv::MaterialDesc& desc,
                                                          std::string_view defaultShader) const {
  rv::MaterialRef material =
      desc.empty() ? std::make_shared<rv::Material>(std::string(defaultShader)) : desc.Create();
  // A description can be filled in and still name no shader, so the default is applied here as
  // well.
  if (material->shader().empty()) material->SetShader(std::string(defaultShader));
  return material;
}

rv::Material& TexturePainterConfiguration::BrushMaterial() {
  if (!brush_) brush_ = MakeMaterial(brushMaterial, paint_shaders::kBrushCut);
  return *brush_;
}

rv::Material& TexturePainterConfiguration::UvPassMaterial() {
  if (!uvPass_) uvPass_ = MakeMaterial(uvPassMaterial, paint_shaders::kUvPass);
  return *uvPass_;
}

const rv::TextureRef& TexturePainterConfiguration::BrushTexture() {
  if (brushShape_) return brushShape_;
  brushShape_ = PaintTextures::Make(brushTexture, brushResolution > 0 ? brushResolution : 64);
  if (!brushShape_) {
    rv::Console::Error(
        "Painting: no brush texture named '" + brushTexture + "'; the brush is a square",
        &gameObject());
    // The empty texture is cached like a real one, so the error is logged once and not on each
    // call.
    brushShape_ = std::make_shared<rv::Texture>(brushTexture, 0, 0);
  }
  return brushShape_;
}

// Being const, this cannot fill the material caches. When a material has not been made yet, a
// temporary one is built just to learn its shader name.
PaintShaderNames TexturePainterConfiguration::ShaderNames() const {
  PaintShaderNames names;
  names.capture = brushShader;
  names.brushCut =
      brush_ ? brush_->shader() : MakeMaterial(brushMaterial, paint_shaders::kBrushCut)->shader();
  names.uvPass =
      uvPass_ ? uvPass_->shader() : MakeMaterial(uvPassMaterial, paint_shaders::kUvPass)->shader();
  names.pixelCounter = pixelCounterShader;
  names.standard = standardShader;
  names.standardNormals = standardShaderNormals;
  return names;
}

PaintPasses& TexturePainterConfiguration::Passes() {
  return PaintSystem::Of(world(), ShaderNames());
}

}  // namespace minigames
