/*
 * Draws the interface as coloured and textured shapes collected in a batch. Begin sets a pixel
 * projection and must come before the drawing calls; Flush sends the batch to OpenGL. DrawCanvases
 * finds the outermost canvases, sorts them, and walks each one's objects from parent to child,
 * handing down the UiFrame that places every element. DrawObject then draws what an object
 * carries: a shadow, an image, text, particles and model silhouettes. There is no depth test, so
 * what is drawn later covers what was drawn before.
 */
#include "platform/render/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "platform/engine/Animator.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StatePoses.h"
#include "platform/engine/TextAnchor.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiParticle.h"
#include "platform/engine/UiShadow.h"
#include "platform/engine/UiText.h"
#include "platform/engine/World.h"
#include "platform/render/BatchRenderer.h"
#include "platform/render/Font.h"
#include "platform/render/GlApi.h"
#include "platform/render/SilhouetteOutline.h"

namespace rv {
namespace {

constexpr float kPi = 3.14159265358979f;
// Segments of a full radial fill; a partial fill uses its share of them.
constexpr int kRadialSegments = 48;

Color WithAlpha(Color color, float alpha) {
  color.a = alpha;
  return color;
}

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Where a ray from the rectangle's centre at that angle (0 up, growing clockwise) leaves it.
glm::vec2 RectEdgePoint(const UiRect& rect, float angle) {
  // The ray stops at whichever side it meets first. In a 200 x 100 rectangle, a quarter turn
  // points right and gives the point 100 pixels right of the centre.
  const glm::vec2 half = rect.size * 0.5f;
  const glm::vec2 dir(std::sin(angle), std::cos(angle));
  // A ray that runs parallel to a pair of sides never meets them; the huge distance leaves the
  // choice to the other axis.
  const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f;
  const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f;
  return rect.center() + dir * std::min(tx, ty);
}

// Splits text into the lines that fit `width` pixels: at line breaks, and between words when a
// line grows too long (a single word longer than the width keeps its own line).
void WrapLines(const std::string& text, const Font& font, float pixels, float width,
               std::vector<std::string>& out) {
  out.clear();
  std::size_t start = 0;
  // The `<=` lets an empty text, or one that ends in a line break, still produce its last empty
  // line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view paragraph(text.data() + start, end - start);
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      std::size_t space = paragraph.find(' ', at);
      if (space == std::string_view::npos) space = paragraph.size();
      const std::string_view word = paragraph.substr(at, space - at);
      const std::string candidate =
          line.empty() ? std::string(word) : line + " " + std::string(word);
      // The check for an empty line keeps an overlong word from pushing out a blank line before
      // it. A second space in a row counts as an empty word, so spaces inside a line are kept,
      // while those at its start vanish.
      if (!line.empty() && font.LineWidth(candidate, pixels) > width) {
        out.push_back(line);
        line = std::string(word);
      } else {
        line = candidate;
      }
      at = space + 1;
    }
    out.push_back(line);
    start = end + 1;
  }
}

// The object's world matrix under the draw-time pose of the nearest animator above it, as the
// scene drawer poses models.
glm::mat4 PosedWorldMatrix(const GameObject& object) {
  const glm::mat4 world = object.transform().localToWorldMatrix();
  const Animator* animator = object.GetComponentInParent<Animator>();
  if (animator == nullptr || !animator->enabled()) return world;
  const StatePoses* poses = StatePoses::Find(object.world());
  // A world without poses gets the identity, which leaves the object where its transform puts it.
  const glm::mat4 pose = poses != nullptr
                             ? poses->At(animator->currentStateName(), animator->normalizedTime())
                             : glm::mat4(1.0f);
  const Transform& model = animator->transform();
  // Read from right to left: the object's space to the world, into the animated model's own space,
  // the pose there, and back to the world. The pose thus acts around the model's origin, however
  // deep the object sits below it.
  return model.localToWorldMatrix() * pose * model.worldToLocalMatrix() * world;
}

// The largest rectangle of that width-to-height ratio inside the box, centred in it.
UiRect FitInside(const UiRect& box, glm::vec2 size) {
  // The smaller ratio wins so that both sides fit: a 400 x 400 size in a 200 x 100 box is scaled
  // by 0.25 to 100 x 100.
  const float scale = std::min(box.size.x / size.x, box.size.y / size.y);
  const glm::vec2 fitted = size * scale;
  return {box.center() - fitted * 0.5f, fitted};
}

}  // namespace

UiDrawer::UiDrawer(BatchRenderer& batch, const Font& font) : batch_(&batch), font_(&font) {}

void UiDrawer::Begin(glm::ivec2 screen) {
  screen_ = screen;
  // One unit is one pixel, with the origin in the bottom-left corner and y growing upwards.
  const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f,
                                          static_cast<float>(screen.y), -1.0f, 1.0f);
  batch_->Begin(projection, font_->texture(), font_->whiteTexel());
}

void UiDrawer::DrawCanvases(World& world) {
  canvases_.clear();
  silhouetteLayers_ = Physics::GetMask({kSilhouetteLayer});
  for (const auto& scene : world.scenes()) {
    for (GameObject* root : scene->rootObjects()) FindCanvases(*root, false);
  }
  // Canvases with equal order keep the order of the hierarchy: orders 0, 1, 0 for A, B, C are
  // drawn as A, C, B.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const CanvasEntry& a, const CanvasEntry& b) { return a.order < b.order; });
  const glm::vec2 screen = Canvas::ScreenSize(world);
  // Held only while the canvases are drawn and cleared below, so no pointer into this world
  // outlives the call.
  figures_ = SpriteFigures::Find(world);
  for (const CanvasEntry& entry : canvases_) {
    GameObject& object = entry.canvas->gameObject();
    const UiFrame root = entry.canvas->RootFrame(screen);
    // The canvas object is drawn directly in its root frame. Going through Walk would apply its
    // own RectTransform on top of that frame.
    DrawObject(object, root);
    for (Transform* child : object.transform().children()) Walk(child->gameObject(), root);
  }
  figures_ = nullptr;
}

// Collects only the outermost enabled canvases. One nested inside another gets no entry, because
// Walk reaches its objects through the outer canvas and they would be drawn twice. A disabled
// canvas does not count as outer, so an enabled one below it is still found.
void UiDrawer::FindCanvases(GameObject& object, bool insideCanvas) {
  if (!object.activeInHierarchy()) return;
  Canvas* canvas = object.GetComponent<Canvas>();
  if (canvas != nullptr && canvas->enabled() && !insideCanvas) {
    canvases_.push_back({canvas, canvas->sortingOrder});
    insideCanvas = true;
  }
  for (Transform* child : object.transform().children())
    FindCanvases(child->gameObject(), insideCanvas);
}

void UiDrawer::Walk(GameObject& object, const UiFrame& parentFrame) {
  // The object's own flag is enough here: the walk stops at an inactive parent, and FindCanvases
  // has checked everything above the canvas.
  if (!object.activeSelf()) return;
  const RectTransform* element = object.GetComponent<RectTransform>();
  // An object without a RectTransform passes its parent's frame on unchanged, so elements below it
  // are placed as if it were not there.
  const UiFrame frame = element != nullptr ? element->FrameIn(parentFrame) : parentFrame;
  DrawObject(object, frame);
  for (Transform* child : object.transform().children()) Walk(child->gameObject(), frame);
}

void UiDrawer::DrawObject(GameObject& object, const UiFrame& frame) {
  const UiRect rect = frame.ScreenRect();
  const auto* image = object.GetComponent<UiImage>();
  const auto* text = object.GetComponent<UiText>();
  const UiGraphic* graphic = image != nullptr ? static_cast<const UiGraphic*>(image) : text;
  if (graphic != nullptr && graphic->enabled()) {
    const Color color = graphic->drawColor();
    if (const auto* shadow = object.GetComponent<UiShadow>();
        shadow != nullptr && shadow->enabled()) {
      // The shadow goes first so that the graphic covers it. It is the same image or text at a
      // shifted place in one flat colour; the shift is in local units, hence the frame's scale.
      UiRect moved = rect;
      moved.min += shadow->effectDistance * frame.scale;
      // With useGraphicAlpha the shadow fades along with its graphic: a shadow alpha of 0.5 under
      // a graphic at 0.4 is drawn at 0.2.
      const float alpha = shadow->effectColor.a * (shadow->useGraphicAlpha ? color.a : 1.0f);
      const Color shade = WithAlpha(shadow->effectColor, alpha);
      if (image != nullptr) DrawImage(*image, moved, shade);
      if (text != nullptr) DrawText(*text, frame, moved, shade);
    }
    if (image != nullptr && image->enabled()) DrawImage(*image, rect, color);
    if (text != nullptr && text->enabled()) DrawText(*text, frame, rect, text->drawColor());
  }
  if (const auto* effect = object.GetComponent<UiParticle>();
      effect != nullptr && effect->enabled()) {
    DrawUiParticles(*effect, frame);
  }
  const int layer = object.layer();
  // The range check comes before the shift, since shifting by a negative or too large count is
  // undefined in C++.
  if (layer >= 0 && layer < 32 && ((silhouetteLayers_ >> layer) & 1u) != 0)
    DrawSilhouettes(object, frame);
}

void UiDrawer::DrawSilhouettes(const GameObject& object, const UiFrame& frame) {
  // `frame` is the nearest interface element's: the model's shapes are placed in its units.
  const RectTransform* element = object.GetComponentInParent<RectTransform>();
  if (element == nullptr) return;
  // Takes the posed model from the world into the element's local units, which are the ones
  // SilhouetteOutline passes to the frame.
  const glm::mat4 toFrame = element->transform().worldToLocalMatrix() * PosedWorldMatrix(object);
  for (const auto& component : object.components()) {
    const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get());
    if (mesh == nullptr || !mesh->enabled()) continue;
    const std::vector<glm::vec2> outline = SilhouetteOutline(*mesh, toFrame, frame);
    // The outline is convex, so a fan from its first point fills it: five points give three
    // triangles. With fewer than three points the loop does not run.
    for (std::size_t i = 2; i < outline.size(); ++i) {
      batch_->Triangle(outline[0], outline[i - 1], outline[i], kSilhouetteColor);
    }
  }
}

// Picks the first form that applies: a partial fill, a figure known to the world, a look from the
// callback, and last a plain rectangle. A partial fill uses the colour alone and ignores the
// sprite; a Filled image at full amount goes on to the sprite forms.
void UiDrawer::DrawImage(const UiImage& image, const UiRect& rect, const Color& color) {
  if (color.a <= 0.0f) return;
  if (image.type == UiImageType::Filled && image.fillAmount() < 1.0f) {
    DrawFilled(image, rect, color);
    return;
  }
  UiRect box = rect;
  if (image.preserveAspect && !image.sprite.empty()) {
    // Keeping the aspect here means a centred square: a 200 x 100 rectangle becomes 100 x 100.
    const float side = std::min(rect.size.x, rect.size.y);
    box = {rect.center() - glm::vec2(side * 0.5f), glm::vec2(side)};
  }
  if (figures_ != nullptr && !image.sprite.empty()) {
    if (const SpriteFigures::Figure* figure = figures_->FigureOf(image.sprite)) {
      DrawFigure(*figure, box, color);
      return;
    }
  }
  std::optional<SpriteLook> look;
  if (!image.sprite.empty() && looks_) look = looks_(image.sprite);
  if (look) {
    DrawSprite(*look, box, color);
  } else {
    batch_->Rect(box.min, box.max(), color);
  }
}

void UiDrawer::DrawFilled(const UiImage& image, const UiRect& rect, const Color& color) {
  const float amount = image.fillAmount();
  if (amount <= 0.0f) return;
  if (image.fillMethod == UiFillMethod::Radial360) {
    // Rounded up so that a small fill still gets a segment. An amount of 0.25 gives 12 segments
    // over a quarter turn, 7.5 degrees each.
    const int segments = std::max(1, static_cast<int>(std::ceil(kRadialSegments * amount)));
    // Origin 0 starts at the top edge, any other value at the bottom.
    const float start = image.fillOrigin == 0 ? 0.0f : kPi;
    const float sweep = 2.0f * kPi * amount * (image.fillClockwise ? 1.0f : -1.0f);
    for (int i = 0; i < segments; ++i) {
      const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
      const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
      batch_->Triangle(rect.center(), RectEdgePoint(rect, a0), RectEdgePoint(rect, a1), color);
    }
    return;
  }
  glm::vec2 min = rect.min, max = rect.max();
  const int axis = image.fillMethod == UiFillMethod::Horizontal ? 0 : 1;
  const float length = rect.size[axis] * amount;
  // Origin 0 grows from the left or bottom side, other values from the opposite one. With x from
  // 100 to 300 and an amount of 0.25, the bar covers 100 to 150 or 250 to 300.
  if (image.fillOrigin == 0) {
    max[axis] = min[axis] + length;
  } else {
    min[axis] = max[axis] - length;
  }
  batch_->Rect(min, max, color);
}

void UiDrawer::DrawSprite(const SpriteLook& look, const UiRect& rect, const Color& color) {
  const Color body = Multiply(look.color, color);
  switch (look.shape) {
    case SpriteLook::Shape::Rect:
      batch_->Rect(rect.min, rect.max(), body);
      return;
    case SpriteLook::Shape::Disc:
      Disc(rect.center(), std::min(rect.size.x, rect.size.y) * 0.5f, body);
      return;
    case SpriteLook::Shape::Figure: {
      // A bust: shoulders as a wide rounded block, a head above, a band of the accent colour.
      const glm::vec2 c = rect.center();
      // Sizes are shares of the shorter side, but the shoulders start at the rectangle's bottom
      // edge. They are 44 pixels high in a 100 x 100 rectangle and 94 in one of 100 x 200.
      const float s = std::min(rect.size.x, rect.size.y);
      const Color accent = Multiply(look.accent, color);
      batch_->Rect({c.x - 0.36f * s, rect.min.y + 0.04f * s}, {c.x + 0.36f * s, c.y - 0.02f * s},
                   body);
      Disc({c.x - 0.36f * s, c.y - 0.14f * s}, 0.12f * s, body);
      Disc({c.x + 0.36f * s, c.y - 0.14f * s}, 0.12f * s, body);
      Disc({c.x, c.y + 0.18f * s}, 0.24f * s, body);
      batch_->Rect({c.x - 0.2f * s, c.y + 0.14f * s}, {c.x + 0.2f * s, c.y + 0.24f * s}, accent);
      return;
    }
  }
}

void UiDrawer::DrawFigure(const SpriteFigures::Figure& figure, const UiRect& rect,
                          const Color& color) {
  const float side = std::min(rect.size.x, rect.size.y);
  // Points run from 0 to 1 across the rectangle and stretch with it, while a disc's radius follows
  // the shorter side so that it stays round: 0.1 in a 200 x 100 rectangle is 10 pixels.
  const auto place = [&](glm::vec2 unit) { return rect.min + unit * rect.size; };
  for (const SpriteFigures::Shape& shape : figure) {
    const Color tint = Multiply(shape.color, color);
    if (tint.a <= 0.0f || shape.points.empty()) continue;
    if (shape.kind == SpriteFigures::Shape::Kind::Disc) {
      Disc(place(shape.points.front()), shape.radius * side, tint);
      continue;
    }
    const glm::vec2 first = place(shape.points.front());
    // The fan from the first point fills convex shapes; one or two points draw nothing.
    for (std::size_t i = 2; i < shape.points.size(); ++i)
      batch_->Triangle(first, place(shape.points[i - 1]), place(shape.points[i]), tint);
  }
}

void UiDrawer::DrawText(const UiText& text, const UiFrame& frame, const UiRect& rect,
                        const Color& color) {
  if (text.text.empty() || color.a <= 0.0f) return;
  Text(text.text, rect, static_cast<float>(text.fontSize) * frame.scale.y,
       {HorizontalFraction(text.alignment), VerticalFraction(text.alignment)}, color);
}

void UiDrawer::Text(const std::string& text, const UiRect& box, float pixels, glm::vec2 alignment,
                    const Color& color) {
  if (pixels <= 0.5f) return;
  WrapLines(text, *font_, pixels, box.size.x, lines_);
  const float lineHeight = font_->LineHeight(pixels);
  const float blockHeight = lineHeight * static_cast<float>(lines_.size());
  // Alignment 0 puts the block at the bottom and 1 at the top. In a box from 0 to 100 with a block
  // 40 high, the top lands at 40, 70 or 100 for 0, 0.5 and 1. A block taller than the box runs
  // over the edge opposite its alignment, or over both when centred.
  const float blockTop = box.min.y + blockHeight + (box.size.y - blockHeight) * alignment.y;
  float baseline = blockTop - font_->Ascent(pixels);
  for (const std::string& line : lines_) {
    float pen = box.min.x + (box.size.x - font_->LineWidth(line, pixels)) * alignment.x;
    for (std::size_t at = 0; at < line.size();) {
      // NextCodePoint moves `at` past the character it reads, which is why the loop header has no
      // step.
      const Font::GlyphQuad glyph = font_->Glyph(Font::NextCodePoint(line, at), pixels);
      // A glyph without width, such as a space, draws nothing but still moves the pen.
      if (glyph.max.x > glyph.min.x) {
        const glm::vec2 origin(pen, baseline);
        const glm::vec3 corners[4] = {{origin + glyph.min, 0},
                                      {origin.x + glyph.max.x, origin.y + glyph.min.y, 0},
                                      {origin + glyph.max, 0},
                                      {origin.x + glyph.min.x, origin.y + glyph.max.y, 0}};
        batch_->Quad(corners, color, BatchRenderer::Fill::Glyph, glyph.uvMin, glyph.uvMax);
      }
      pen += glyph.advance;
    }
    baseline -= lineHeight;
  }
}

bool UiDrawer::ImageFile(const std::string& path, const UiRect& box) {
  // An image that cannot be found draws nothing, and the false result lets the caller put
  // something else there.
  const ImageTextureCache::Image* image = images_.Find(path);
  if (image == nullptr) return false;
  const UiRect fitted = FitInside(box, glm::vec2(image->size));
  batch_->Image(fitted.min, fitted.max(), image->texture, Color{});
  return true;
}

void UiDrawer::DrawUiParticles(const UiParticle& effect, const UiFrame& frame) {
  const glm::vec3 centre = effect.transform().position();
  const auto systems = effect.gameObject().GetComponentsInChildren<ParticleSystem>();
  for (const ParticleSystem* system : systems) {
    const Color tint = system->sharedMaterial ? system->sharedMaterial->color() : Color{};
    for (const Particle& particle : system->particles()) {
      // World positions become offsets from the effect's own position, with depth dropped, so the
      // particles stay with the element wherever the effect stands in the world.
      const glm::vec2 offset = glm::vec2(particle.position - centre) * effect.scale;
      // The share of life left, from 1 down to 0. A lifetime of zero counts as spent, which avoids
      // the division and makes the particle invisible.
      const float left = particle.lifetime > 0.0f ? 1.0f - particle.age / particle.lifetime : 0.0f;
      Color color = Multiply(particle.color, tint);
      // Full opacity until the last third of life, then a linear fade: with 0.2 left the factor is
      // 0.6.
      color.a *= std::clamp(left * 3.0f, 0.0f, 1.0f);
      const glm::vec2 at = frame.origin + offset * frame.scale;
      // The size is a diameter. The x scale serves both axes, so particles stay round in an
      // unevenly scaled frame.
      const float radius = 0.5f * particle.size * effect.scale * frame.scale.x;
      const glm::vec3 corners[4] = {{at.x - radius, at.y - radius, 0},
                                    {at.x + radius, at.y - radius, 0},
                                    {at.x + radius, at.y + radius, 0},
                                    {at.x - radius, at.y + radius, 0}};
      batch_->Quad(corners, color, BatchRenderer::Fill::Disc);
    }
  }
}

void UiDrawer::Disc(glm::vec2 centre, float radius, const Color& color) {
  const glm::vec3 corners[4] = {{centre.x - radius, centre.y - radius, 0},
                                {centre.x + radius, centre.y - radius, 0},
                                {centre.x + radius, centre.y + radius, 0},
                                {centre.x - radius, centre.y + radius, 0}};
  batch_->Quad(corners, color, BatchRenderer::Fill::Circle);
}

void UiDrawer::Rect(glm::vec2 min, glm::vec2 max, const Color& color) {
  batch_->Rect(min, max, color);
}

void UiDrawer::EdgeFlash(float strength) {
  if (strength <= 0.0f) return;
  const glm::vec2 size(screen_);
  // At full strength on a 1920 x 1080 screen the band is 1080 * 0.05 = 54 pixels wide.
  const float band = std::min(size.x, size.y) * (0.02f + 0.03f * strength);
  const Color glow{1.0f, 0.86f, 0.35f, 0.85f * strength};
  batch_->Rect({0, 0}, {size.x, band}, glow);
  batch_->Rect({0, size.y - band}, size, glow);
  // The side bands stop short of the top and bottom ones; overlapping see-through corners would
  // blend twice and look brighter.
  batch_->Rect({0, band}, {band, size.y - band}, glow);
  batch_->Rect({size.x - band, band}, {size.x, size.y - band}, glow);
}

void UiDrawer::Flush() {
  // Shapes rely on their drawing order, so a depth test could wrongly hide later ones. It stays
  // off after this call.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5 +
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch_->Flush();
  glDisable(GL_BLEND);
}

}  // namespace rv
