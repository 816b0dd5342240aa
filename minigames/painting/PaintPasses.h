#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Texture.h"
#include "platform/engine/TextureSource.h"

namespace minigames {

// Shader names of the painting passes, as materials and configurations name them.
namespace paint_shaders {
inline constexpr std::string_view kCapture =
    "Painting/UVCapture";  // replacement shader of the capture
inline constexpr std::string_view kBrushCut =
    "Painting/BrushCut";                                        // cuts the brush out of the capture
inline constexpr std::string_view kUvPass = "Painting/UVPass";  // stamps the brush into a mask
inline constexpr std::string_view kPixelCounter =
    "Painting/PixelCounter";  // reduces a mask to one pixel
inline constexpr std::string_view kStandard =
    "Painting/Standard";  // shows the reveal where painted
inline constexpr std::string_view kStandardNormals = "Painting/StandardNormals";
}  // namespace paint_shaders

// The shaders a painting configuration names; each must be the matching one of paint_shaders.
struct PaintShaderNames {
  std::string capture{paint_shaders::kCapture};
  std::string brushCut{paint_shaders::kBrushCut};
  std::string uvPass{paint_shaders::kUvPass};
  std::string pixelCounter{paint_shaders::kPixelCounter};
  std::string standard{paint_shaders::kStandard};
  std::string standardNormals{paint_shaders::kStandardNormals};

  // The first name that is not the shader its slot needs, as "slot 'name'"; empty when all fit.
  std::string FirstUnknown() const;
};

// One object drawn into the capture: a primitive with its full model matrix (size and centre
// included) and its "_ObjectID" (0 for anything that is not paintable: it hides what lies behind
// it but carries no id).
struct PaintCaptureItem {
  rv::PrimitiveMesh mesh = rv::PrimitiveMesh::Quad;
  glm::mat4 model{1.0f};
  float objectId = 0.0f;
};

// The painter camera's view: clip-space transform and the capture's pixel size.
struct PaintView {
  glm::mat4 viewProjection{1.0f};
  glm::ivec2 size{0, 0};
};

// The four passes of texture painting, with the targets they work on:
//   capture  the view drawn with the replacement shader: per pixel (u, v, object id, 1) for a
//            paintable surface, all zero elsewhere (no valid id);
//   brush    a square of the capture around the pointer, masked by the brush shape;
//   stamp    paint every mask texel named (within the tolerance) by a brush texel of the object's
//            id; paint is only ever added;
//   count    the painted fraction of a grid of mask samples, as a byte 0..255.
// A mask is an engine Texture (RGBA8, rows bottom to top) that the passes own the storage of: the
// CPU passes keep it in its pixels, the OpenGL ones in a texture of the current context (ReadMask
// copies it into the pixels). Paint lives in alpha: cleared (1, 1, 1, 0), painted (1, 1, 1, 1).
// The passes are the source of their masks for the front end (MaterialLooks). Main thread only; the
// OpenGL passes need their context current for every call.
class PaintPasses : public rv::TextureSource {
 public:
  // "cpu" or "opengl".
  virtual std::string_view backend() const = 0;

  virtual void Capture(const PaintView& view, std::span<const PaintCaptureItem> items) = 0;
  // Cuts the brush (brushResolution squared) from the last capture through a material with
  // "_OffsetScale" (lower-left corner and size, in viewport fractions) and "_BrushTex".
  virtual void CutBrush(const rv::Material& brushMaterial, int brushResolution) = 0;
  // The brush texels, rows bottom to top (for tests and debug views).
  virtual void ReadBrush(std::vector<glm::vec4>& texels) = 0;

  // Gives the mask its storage at its width x height when it has none, and clears it.
  virtual void Clear(rv::Texture& mask) = 0;
  // Stamps the brush into the mask through a material with "_ObjectID", "_Tolerance" and
  // "_BrushResolution".
  virtual void Stamp(rv::Texture& mask, const rv::Material& uvPassMaterial) = 0;
  // The painted fraction of a "_SampleResolution" squared grid of mask samples, 0..255; 0 for a
  // mask without storage.
  virtual int Count(const rv::Texture& mask, const rv::Material& counterMaterial) = 0;
  // Brings the mask's pixels up to date.
  virtual void ReadMask(rv::Texture& mask) = 0;
  // Frees the mask's storage.
  virtual void Release(const rv::Texture& mask) = 0;

  // The OpenGL texture holding the mask, 0 when the passes keep it in its pixels.
  unsigned int NativeTexture(const rv::Texture& mask) const override = 0;
  // Grows each time the mask's pixels change (0 for a texture these passes do not know).
  std::uint64_t Revision(const rv::Texture& mask) const override = 0;
};

}  // namespace minigames
