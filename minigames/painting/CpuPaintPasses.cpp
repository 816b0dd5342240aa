/*
 * Paints into texture masks on the CPU. Capture stores the view and the items, CutBrush draws the
 * window area under the brush and samples it into brush_, and Stamp marks the mask texels that
 * those samples point at, so the calls have to come in that order. A brush sample holds texture
 * coordinates in x and y, the object id in z and coverage in w, with all zeros meaning nothing to
 * paint. Count measures the painted share of a mask, and revision numbers record when a mask was
 * cleared or gained paint.
 */
#include "minigames/painting/CpuPaintPasses.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "minigames/painting/PaintShapes.h"

namespace minigames {
namespace {

constexpr std::uint8_t kPainted = 255;

struct ScreenVertex {
  glm::vec2 position;  // window pixels
  float depth;         // 0..1
  // Kept for each vertex because texture coordinates must be weighted by it to come out right in
  // perspective.
  float inverseW;
  glm::vec2 uv;
};

// Twice the signed area of the triangle, positive when p lies to the right of the edge with y
// pointing up: (0,0), (0,4), (4,0) gives 16.
float Edge(glm::vec2 from, glm::vec2 to, glm::vec2 p) {
  return (p.x - from.x) * (to.y - from.y) - (p.y - from.y) * (to.x - from.x);
}

// Whether a sample exactly on the edge belongs to the triangle (one owner for a shared edge).
bool OwnsEdge(glm::vec2 from, glm::vec2 to) {
  // Neighbouring triangles of equal winding run along a shared edge in opposite directions.
  // Negating d flips the result, so exactly one of them owns the samples on it.
  const glm::vec2 d = to - from;
  return d.y < 0.0f || (d.y == 0.0f && d.x > 0.0f);
}

bool Covers(float edge, bool owned) { return edge > 0.0f || (edge == 0.0f && owned); }

int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }

// Four bytes per texel with alpha last: in a texture 8 wide, texel (2,1) is at (8 + 2) * 4 + 3 =
// 43. Coordinates are not checked here, so callers clamp them first.
std::uint8_t AlphaAt(const rv::Texture& texture, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width) +
                          static_cast<std::size_t>(x)) *
                             4 +
                         3;
  return texture.pixels[at];
}

// The alpha byte of a row's first texel; the next texel's is 4 bytes on.
const std::uint8_t* AlphaRow(const rv::Texture& texture, int y) {
  return &texture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width) * 4 +
                         3];
}

// The texel (column or row) that sample i of n across a size of texels reads: the nearest to the
// sample's centre, as the counting shader computes it.
int SampleTexel(int i, int samples, int size) {
  // Four samples across 8 texels read texels 1, 3, 5 and 7. The min keeps a product rounded up to
  // the full size inside the texture.
  const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(samples);
  return std::min(FloorToInt(t * static_cast<float>(size)), size - 1);
}

// Painted texels among the first `count` of a row, read whole (the compiler vectorises this).
int CountPainted(const std::uint8_t* alphas, int count) {
  int painted = 0;
  for (int x = 0; x < count; ++x) painted += alphas[4 * x] >= 128 ? 1 : 0;
  return painted;
}

int CountPaintedAt(const std::uint8_t* alphas, const std::vector<int>& columns) {
  int painted = 0;
  for (const int x : columns) painted += alphas[4 * x] >= 128 ? 1 : 0;
  return painted;
}

// Nearest texel of a texture at texture coordinates t in [0, 1).
bool ShapeMarks(const rv::Texture* shape, glm::vec2 t) {
  if (shape == nullptr || !shape->hasPixels()) return true;  // no shape: the whole square
  const int x = std::min(FloorToInt(t.x * static_cast<float>(shape->width)), shape->width - 1);
  const int y = std::min(FloorToInt(t.y * static_cast<float>(shape->height)), shape->height - 1);
  return AlphaAt(*shape, x, y) >= 128;
}

}  // namespace

// The items are copied, so the span need not outlive the call. Nothing is drawn yet, and the
// previous brush stays in place until the next CutBrush.
void CpuPaintPasses::Capture(const PaintView& view, std::span<const PaintCaptureItem> items) {
  view_ = view;
  items_.assign(items.begin(), items.end());
  region_ = {};
}

// The bounds are half-open window pixels, and an empty or inverted rectangle leaves no texels.
// Depth starts at the far value 1, so with the strict comparison in RasteriseItem the nearest
// surface wins and one at exactly 1 is not drawn.
void CpuPaintPasses::RasteriseRegion(int x0, int y0, int x1, int y1) {
  region_.x0 = x0, region_.y0 = y0, region_.x1 = x1, region_.y1 = y1;
  const std::size_t count = static_cast<std::size_t>(std::max(x1 - x0, 0)) *
                            static_cast<std::size_t>(std::max(y1 - y0, 0));
  region_.texels.assign(count, glm::vec4(0.0f));
  region_.depth.assign(count, 1.0f);
  if (count == 0) return;
  for (const PaintCaptureItem& item : items_) RasteriseItem(item);
}

void CpuPaintPasses::RasteriseItem(const PaintCaptureItem& item) {
  const std::vector<rv::ShapeVertex>& vertices = PaintShapeVertices(item.mesh);
  const glm::mat4 transform = view_.viewProjection * item.model;
  const glm::vec2 size(view_.size);
  // An item without a positive id still writes depth, with an all-zero texel. It therefore hides
  // paintable objects behind it without taking paint itself.
  const glm::vec4 value =
      item.objectId > 0.0f ? glm::vec4(0.0f, 0.0f, item.objectId, 1.0f) : glm::vec4(0.0f);
  const int width = region_.x1 - region_.x0;
  for (std::size_t first = 0; first + 2 < vertices.size(); first += 3) {
    std::array<ScreenVertex, 3> v{};
    bool clipped = false;
    for (std::size_t k = 0; k < 3; ++k) {
      const glm::vec4 clip = transform * glm::vec4(vertices[first + k].position, 1.0f);
      // A triangle with any vertex behind the eye or beyond the near or far plane is dropped
      // whole, not cut at the plane.
      if (clip.w <= 0.0f || clip.z < -clip.w || clip.z > clip.w) clipped = true;
      const float inverseW = 1.0f / clip.w;
      v[k] = {(glm::vec2(clip) * inverseW * 0.5f + 0.5f) * size, clip.z * inverseW * 0.5f + 0.5f,
              inverseW, vertices[first + k].uv};
    }
    if (clipped) continue;
    float area = Edge(v[0].position, v[1].position, v[2].position);
    if (area == 0.0f) continue;
    // Swapping two vertices gives every triangle positive area, so both facings are drawn and the
    // inside test needs only one sign.
    if (area < 0.0f) std::swap(v[1], v[2]), area = -area;
    const bool own12 = OwnsEdge(v[1].position, v[2].position);
    const bool own20 = OwnsEdge(v[2].position, v[0].position);
    const bool own01 = OwnsEdge(v[0].position, v[1].position);
    const float minX = std::min({v[0].position.x, v[1].position.x, v[2].position.x});
    const float maxX = std::max({v[0].position.x, v[1].position.x, v[2].position.x});
    const float minY = std::min({v[0].position.y, v[1].position.y, v[2].position.y});
    const float maxY = std::max({v[0].position.y, v[1].position.y, v[2].position.y});
    // The box is rounded outwards and limited to the region. It may take in pixels the triangle
    // misses, which the edge tests below reject.
    const int px0 = std::max(region_.x0, FloorToInt(minX - 0.5f)),
              px1 = std::min(region_.x1, FloorToInt(maxX + 0.5f) + 1);
    const int py0 = std::max(region_.y0, FloorToInt(minY - 0.5f)),
              py1 = std::min(region_.y1, FloorToInt(maxY + 0.5f) + 1);
    for (int y = py0; y < py1; ++y) {
      for (int x = px0; x < px1; ++x) {
        const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float e12 = Edge(v[1].position, v[2].position, p);
        const float e20 = Edge(v[2].position, v[0].position, p);
        const float e01 = Edge(v[0].position, v[1].position, p);
        if (!Covers(e12, own12) || !Covers(e20, own20) || !Covers(e01, own01)) continue;
        // Each weight comes from the edge opposite its vertex, and the three add up to 1. Depth is
        // already divided by w, so it can be blended linearly across the screen.
        const float b0 = e12 / area, b1 = e20 / area, b2 = e01 / area;
        const float depth = b0 * v[0].depth + b1 * v[1].depth + b2 * v[2].depth;
        const std::size_t at =
            static_cast<std::size_t>(y - region_.y0) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x - region_.x0);
        // Written as a negation so that a depth that is not a number is rejected too.
        if (!(depth < region_.depth[at])) continue;
        region_.depth[at] = depth;
        glm::vec4 texel = value;
        if (texel.w > 0.0f) {
          // Perspective-correct blend: halfway on screen between w = 1 with u = 0 and w = 3 with u
          // = 1, the weights 1/2 and 1/6 give u = 0.25, not 0.5.
          const float w0 = b0 * v[0].inverseW, w1 = b1 * v[1].inverseW, w2 = b2 * v[2].inverseW;
          const glm::vec2 uv = (w0 * v[0].uv + w1 * v[1].uv + w2 * v[2].uv) / (w0 + w1 + w2);
          texel.x = uv.x, texel.y = uv.y;
        }
        region_.texels[at] = texel;
      }
    }
  }
}

void CpuPaintPasses::CutBrush(const rv::Material& brushMaterial, int brushResolution) {
  const int n = std::max(brushResolution, 1);
  brushResolution_ = n;
  brush_.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), glm::vec4(0.0f));
  // x and y are the brush's origin and z and w its extent, both as fractions of the window.
  const glm::vec4 offsetScale = brushMaterial.GetVector("_OffsetScale");
  const rv::TextureRef shape = brushMaterial.GetTexture("_BrushTex");
  const glm::vec2 origin(offsetScale.x, offsetScale.y), scale(offsetScale.z, offsetScale.w);
  const glm::vec2 size(view_.size);
  // The capture pixel each brush texel reads (the same expression as the shader's).
  auto pixelOf = [&](int i, int j) {
    const glm::vec2 t((static_cast<float>(i) + 0.5f) / static_cast<float>(n),
                      (static_cast<float>(j) + 0.5f) / static_cast<float>(n));
    return glm::ivec2(FloorToInt((origin.x + t.x * scale.x) * size.x),
                      FloorToInt((origin.y + t.y * scale.y) * size.y));
  };
  // Pixels change in one direction along each axis, so two opposite corners bound them all, and
  // min and max allow for a negative scale. With origin 0.25, scale 0.5, a 64 pixel window and n =
  // 2, the columns are 24 and 40, giving the region 24 to 41.
  const glm::ivec2 first = pixelOf(0, 0), last = pixelOf(n - 1, n - 1);
  RasteriseRegion(std::max(std::min(first.x, last.x), 0), std::max(std::min(first.y, last.y), 0),
                  std::min(std::max(first.x, last.x) + 1, view_.size.x),
                  std::min(std::max(first.y, last.y) + 1, view_.size.y));
  const int regionWidth = region_.x1 - region_.x0;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const glm::ivec2 pixel = pixelOf(i, j);
      // Brush texels that fall outside the window keep their zeros, which Stamp passes over.
      if (pixel.x < region_.x0 || pixel.y < region_.y0 || pixel.x >= region_.x1 ||
          pixel.y >= region_.y1)
        continue;
      const glm::vec2 t((static_cast<float>(i) + 0.5f) / static_cast<float>(n),
                        (static_cast<float>(j) + 0.5f) / static_cast<float>(n));
      if (!ShapeMarks(shape.get(), t)) continue;
      brush_[static_cast<std::size_t>(j) * static_cast<std::size_t>(n) +
             static_cast<std::size_t>(i)] =
          region_.texels[static_cast<std::size_t>(pixel.y - region_.y0) *
                             static_cast<std::size_t>(regionWidth) +
                         static_cast<std::size_t>(pixel.x - region_.x0)];
    }
  }
}

// Sizes the pixel storage to the mask and makes it white with zero alpha, so alpha alone tells
// painted from unpainted. The revision moves on even if the mask was already clear.
void CpuPaintPasses::Clear(rv::Texture& mask) {
  mask.pixels.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height) *
                     4);
  for (std::size_t i = 0; i < mask.pixels.size(); i += 4) {
    mask.pixels[i] = mask.pixels[i + 1] = mask.pixels[i + 2] = 255;
    mask.pixels[i + 3] = 0;
  }
  revisions_[&mask] = nextRevision_++;
}

void CpuPaintPasses::Stamp(rv::Texture& mask, const rv::Material& uvPassMaterial) {
  if (!mask.hasPixels() || brush_.empty()) return;
  const float objectId = uvPassMaterial.GetFloat("_ObjectID");
  const float tolerance = uvPassMaterial.GetFloat("_Tolerance");
  const int asked = static_cast<int>(uvPassMaterial.GetFloat("_BrushResolution"));
  // The material can ask for fewer samples than were cut, but not more. Rows are still
  // brushResolution_ apart in brush_, whatever n is.
  const int n = asked > 0 ? std::min(asked, brushResolution_) : brushResolution_;
  const glm::vec2 size(static_cast<float>(mask.width), static_cast<float>(mask.height));
  bool changed = false;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const glm::vec4& b =
          brush_[static_cast<std::size_t>(j) * static_cast<std::size_t>(brushResolution_) +
                 static_cast<std::size_t>(i)];
      // Skips uncovered samples and those of other objects. Ids are floats, so a match means a
      // difference of less than one half.
      if (b.w < 0.5f || std::abs(b.z - objectId) >= 0.5f) continue;
      // The tolerance is in texture coordinates and widens each sample to a block with inclusive
      // ends: u = 0.5 with tolerance 0.01 on a 256 wide mask covers columns 125 to 130.
      int x0 = FloorToInt((b.x - tolerance) * size.x), x1 = FloorToInt((b.x + tolerance) * size.x);
      int y0 = FloorToInt((b.y - tolerance) * size.y), y1 = FloorToInt((b.y + tolerance) * size.y);
      if (x1 < 0 || y1 < 0 || x0 > mask.width - 1 || y0 > mask.height - 1) continue;
      x0 = std::max(x0, 0), y0 = std::max(y0, 0);
      x1 = std::min(x1, mask.width - 1), y1 = std::min(y1, mask.height - 1);
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          std::uint8_t* texel =
              &mask.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) +
                            static_cast<std::size_t>(x)) *
                           4];
          // Skipping painted texels means that stamping the same place again does not count as a
          // change and keeps the revision.
          if (texel[3] == kPainted) continue;
          texel[0] = texel[1] = texel[2] = texel[3] = kPainted;
          changed = true;
        }
      }
    }
  }
  if (changed) revisions_[&mask] = nextRevision_++;
}

// Returns the painted share of a square sample grid scaled to 0..255, or 0 for a mask without
// pixels.
int CpuPaintPasses::Count(const rv::Texture& mask, const rv::Material& counterMaterial) {
  if (!mask.hasPixels()) return 0;
  const int samples = std::max(static_cast<int>(counterMaterial.GetFloat("_SampleResolution")), 1);
  sampleColumns_.resize(static_cast<std::size_t>(samples));
  // When sample i reads exactly texel i in every column, the row can be counted straight through
  // without the column table.
  bool everyColumn = samples == mask.width;
  for (int i = 0; i < samples; ++i) {
    sampleColumns_[static_cast<std::size_t>(i)] = SampleTexel(i, samples, mask.width);
    everyColumn = everyColumn && sampleColumns_[static_cast<std::size_t>(i)] == i;
  }
  int painted = 0;
  for (int j = 0; j < samples; ++j) {
    const std::uint8_t* alphas = AlphaRow(mask, SampleTexel(j, samples, mask.height));
    painted += everyColumn ? CountPainted(alphas, samples) : CountPaintedAt(alphas, sampleColumns_);
  }
  const float fraction = static_cast<float>(painted) / static_cast<float>(samples * samples);
  // Rounds to the nearest step: 1024 painted of 64 * 64 samples is 0.25, and 63.75 becomes 64.
  return static_cast<int>(std::floor(fraction * 255.0f + 0.5f));
}

// Masks are told apart by address and draw their numbers from one shared counter. A mask that was
// neither cleared nor changed by a stamp gives 0.
std::uint64_t CpuPaintPasses::Revision(const rv::Texture& mask) const {
  const auto found = revisions_.find(&mask);
  return found != revisions_.end() ? found->second : 0;
}

}  // namespace minigames
