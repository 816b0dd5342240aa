/*
 * Compares a configuration's shader names with the names in paint_shaders, slot by slot in table
 * order, and reports the first mismatch.
 */
#include "minigames/painting/PaintPasses.h"

namespace minigames {

std::string PaintShaderNames::FirstUnknown() const {
  const struct {
    const char* slot;
    const std::string& name;
    std::string_view needed;
  } slots[] = {{"brushShader", capture, paint_shaders::kCapture},
               {"brushMaterial", brushCut, paint_shaders::kBrushCut},
               {"uvPassMaterial", uvPass, paint_shaders::kUvPass},
               {"pixelCounterShader", pixelCounter, paint_shaders::kPixelCounter},
               {"standardShader", standard, paint_shaders::kStandard},
               {"standardShaderNormals", standardNormals, paint_shaders::kStandardNormals}};
  for (const auto& slot : slots) {
    // The match is exact, case included, so an empty name is reported too, as in brushShader ''.
    if (slot.name != slot.needed) return std::string(slot.slot) + " '" + slot.name + "'";
  }
  return {};
}

}  // namespace minigames
