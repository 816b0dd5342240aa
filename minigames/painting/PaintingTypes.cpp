/*
 * Tells the type registry which painting components scene data may use and which of their fields
 * it may set. Each string is the name used in the data and is tied to a member pointer, so a
 * member can be renamed without touching existing scenes as long as its string stays the same.
 * Members that the components fill in themselves at run time, such as the paint mask or the
 * counter's material, are not registered.
 */
#include "minigames/painting/PaintingTypes.h"

#include "minigames/painting/PaintableObject.h"
#include "minigames/painting/PaintingMiniGame.h"
#include "minigames/painting/PixelCounter.h"
#include "minigames/painting/TexturePainterCamera.h"
#include "minigames/painting/TexturePainterConfiguration.h"
#include "minigames/painting/UIPixelProgressBar.h"
#include "minigames/painting/UITexturePainterCursor.h"
#include "platform/engine/TypeRegistry.h"

namespace minigames {

void RegisterPaintingTypes(rv::TypeRegistry& registry) {
  // brushMaterial and uvPassMaterial may be left empty, since the component then makes them with
  // default shaders.
  registry.Component<TexturePainterConfiguration>("TexturePainterConfiguration")
      .Field("brushTexture", &TexturePainterConfiguration::brushTexture)
      .Field("brushResolution", &TexturePainterConfiguration::brushResolution)
      .Field("brushPadding", &TexturePainterConfiguration::brushPadding)
      .Field("brushMaterial", &TexturePainterConfiguration::brushMaterial)
      .Field("brushShader", &TexturePainterConfiguration::brushShader)
      .Field("standardShader", &TexturePainterConfiguration::standardShader)
      .Field("standardShaderNormals", &TexturePainterConfiguration::standardShaderNormals)
      .Field("uvPassMaterial", &TexturePainterConfiguration::uvPassMaterial)
      .Field("pixelCounterShader", &TexturePainterConfiguration::pixelCounterShader);
  registry.Component<TexturePainterCamera>("TexturePainterCamera")
      .Field("config", &TexturePainterCamera::config)
      .Field("debugImage", &TexturePainterCamera::debugImage);
  registry.Component<UITexturePainterCursor>("UITexturePainterCursor")
      .Field("initialBrushSize", &UITexturePainterCursor::initialBrushSize);
  // revealTexture has to be one of the names PaintTextures knows; another name logs an error and
  // gives an empty picture.
  registry.Component<PaintableObject>("PaintableObject")
      .Field("config", &PaintableObject::config)
      .Field("revealTexture", &PaintableObject::revealTexture)
      .Field("useNormalMap", &PaintableObject::useNormalMap)
      .Field("revealNormalMap", &PaintableObject::revealNormalMap)
      .Field("paintTextureResolution", &PaintableObject::paintTextureResolution)
      .Field("debugImage", &PaintableObject::debugImage);
  // sampleResolution is handed to the counter material once, in Start, so a later change has no
  // effect on counting.
  registry.Component<PixelCounter>("PixelCounter")
      .Field("config", &PixelCounter::config)
      .Field("sampleResolution", &PixelCounter::sampleResolution);
  registry.Component<UIPixelProgressBar>("UIPixelProgressBar")
      .Field("slider", &UIPixelProgressBar::slider)
      .Field("counter", &UIPixelProgressBar::counter)
      .Field("maxPixels", &UIPixelProgressBar::maxPixels);
  registry.Component<PaintingMiniGame>("PaintingMiniGame").Field("bars", &PaintingMiniGame::bars);
}

}  // namespace minigames
