#pragma once

#include <map>
#include <vector>

#include "minigames/painting/PaintPasses.h"

namespace minigames {

// The painting passes on the CPU, for headless runs and as the fallback of the OpenGL ones. They
// compute what the OpenGL shaders compute, texel by texel (pixel-centre sampling, the top-left
// fill rule, perspective-correct texture coordinates, a scatter stamp), so both give the same
// masks and counts. The capture is rasterised lazily, only over the pixels the brush reads;
// triangles that cross the near or far plane are left out rather than clipped.
class CpuPaintPasses final : public PaintPasses {
 public:
  std::string_view backend() const override { return "cpu"; }

  void Capture(const PaintView& view, std::span<const PaintCaptureItem> items) override;
  void CutBrush(const rv::Material& brushMaterial, int brushResolution) override;
  void ReadBrush(std::vector<glm::vec4>& texels) override { texels = brush_; }

  void Clear(rv::Texture& mask) override;
  void Stamp(rv::Texture& mask, const rv::Material& uvPassMaterial) override;
  int Count(const rv::Texture& mask, const rv::Material& counterMaterial) override;
  void ReadMask(rv::Texture& mask) override { (void)mask; }
  void Release(const rv::Texture& mask) override { revisions_.erase(&mask); }

  unsigned int NativeTexture(const rv::Texture& mask) const override {
    (void)mask;
    return 0;
  }
  std::uint64_t Revision(const rv::Texture& mask) const override;

 private:
  struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels [x0, x1) x [y0, y1) of the capture
    std::vector<glm::vec4> texels;
    std::vector<float> depth;
  };

  void RasteriseRegion(int x0, int y0, int x1, int y1);
  void RasteriseItem(const PaintCaptureItem& item);

  PaintView view_;
  std::vector<PaintCaptureItem> items_;
  Region region_;
  std::vector<glm::vec4> brush_;
  int brushResolution_ = 0;
  std::vector<int> sampleColumns_;  // the texel column of each sample of a row, kept between counts
  std::map<const rv::Texture*, std::uint64_t> revisions_;
  std::uint64_t nextRevision_ = 1;
};

}  // namespace minigames
