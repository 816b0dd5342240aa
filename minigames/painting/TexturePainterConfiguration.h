#pragma once

#include <string>

#include "minigames/painting/PaintPasses.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/MaterialDesc.h"
#include "platform/engine/Texture.h"

namespace minigames {

// The settings every painting class shares, placed once in the painting scene and referenced by
// the others' `config` fields. Textures are named by PaintTextures; shaders by the names of
// paint_shaders (the defaults). Its materials are made on first use; main thread only.
class TexturePainterConfiguration final : public rv::Component {
 public:
  std::string brushTexture{"painting/brush-round"};
  int brushResolution = 64;
  float brushPadding = 0.0001f;
  rv::MaterialDesc brushMaterial;
  std::string brushShader{paint_shaders::kCapture};
  std::string standardShader{paint_shaders::kStandard};
  std::string standardShaderNormals{paint_shaders::kStandardNormals};
  rv::MaterialDesc uvPassMaterial;
  std::string pixelCounterShader{paint_shaders::kPixelCounter};

  rv::Material& BrushMaterial();
  rv::Material& UvPassMaterial();
  // The brush shape with pixels (a plain square when the name is unknown, with an error).
  const rv::TextureRef& BrushTexture();
  PaintShaderNames ShaderNames() const;
  // The world's painting passes, chosen with these shader names on first use.
  PaintPasses& Passes();

 private:
  rv::MaterialRef MakeMaterial(const rv::MaterialDesc& desc, std::string_view defaultShader) const;

  rv::MaterialRef brush_;
  rv::MaterialRef uvPass_;
  rv::TextureRef brushShape_;
};

}  // namespace minigames
