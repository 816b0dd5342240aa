#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/SpriteFigures.h"
#include "platform/engine/UiFrame.h"
#include "platform/render/ImageTextureCache.h"

namespace rv {

class BatchRenderer;
class Canvas;
class Font;
class GameObject;
class UiImage;
class UiParticle;
class UiText;
class World;

// How an image's named sprite is drawn, since the game ships no art: a figure (a head over a
// body, for hero icons), a disc, or a plain rectangle; `color` and `accent` multiply the image's
// own colour.
struct SpriteLook {
  enum class Shape { Rect, Disc, Figure };
  Shape shape = Shape::Rect;
  Color color;
  Color accent{0.15f, 0.15f, 0.2f, 1.0f};
};
// Answers the look of a sprite name; nullopt draws the image as a plain rectangle. A sprite the
// world's SpriteFigures table knows is drawn as that figure instead.
using SpriteLooks = std::function<std::optional<SpriteLook>(const std::string& sprite)>;

// Draws the enabled root canvases of a world over the bound framebuffer, lowest sortingOrder
// first, each in hierarchy order: shadows, images (with their fill), texts, interface particle
// effects and, for mesh renderers on the layer named kSilhouetteLayer (a 3D model shown inside
// the interface), flat silhouettes where their shapes lie. Pixels are the screen's, from the
// bottom-left corner. Needs a current OpenGL context for its whole life (it keeps the textures of
// the image files it drew). Main thread only.
class UiDrawer {
 public:
  static constexpr const char* kSilhouetteLayer = "SilhouettePreview";
  static constexpr Color kSilhouetteColor{0.02f, 0.02f, 0.03f, 1.0f};

  UiDrawer(BatchRenderer& batch, const Font& font);

  void SetSpriteLooks(SpriteLooks looks) { looks_ = std::move(looks); }

  // Collects the canvases' drawing; nothing reaches the screen before Flush.
  void Begin(glm::ivec2 screen);
  void DrawCanvases(World& world);
  // A modal-panel helper for the front end's own overlays.
  void Rect(glm::vec2 min, glm::vec2 max, const Color& color);
  void Disc(glm::vec2 centre, float radius, const Color& color);
  // A text block inside a rectangle; `pixels` is the font size; alignment fractions as
  // TextAnchor's.
  void Text(const std::string& text, const UiRect& box, float pixels, glm::vec2 alignment,
            const Color& color);
  // An image file (PNG, JPEG) as large as fits inside the box with its aspect kept, centred. False,
  // and nothing drawn, when the file cannot be shown (logged once per path).
  bool ImageFile(const std::string& path, const UiRect& box);
  // Light along the screen's edges (haptic pulses), 0 to 1.
  void EdgeFlash(float strength);
  void Flush();

 private:
  struct CanvasEntry {
    Canvas* canvas;
    int order;
  };

  void FindCanvases(GameObject& object, bool insideCanvas);
  void Walk(GameObject& object, const UiFrame& parentFrame);
  void DrawObject(GameObject& object, const UiFrame& frame);
  void DrawImage(const UiImage& image, const UiRect& rect, const Color& color);
  void DrawFilled(const UiImage& image, const UiRect& rect, const Color& color);
  void DrawSprite(const SpriteLook& look, const UiRect& rect, const Color& color);
  void DrawFigure(const SpriteFigures::Figure& figure, const UiRect& rect, const Color& color);
  void DrawText(const UiText& text, const UiFrame& frame, const UiRect& rect, const Color& color);
  void DrawUiParticles(const UiParticle& effect, const UiFrame& frame);
  void DrawSilhouettes(const GameObject& object, const UiFrame& frame);

  BatchRenderer* batch_;
  const Font* font_;
  SpriteLooks looks_;
  const SpriteFigures* figures_ = nullptr;  // the world's, during DrawCanvases
  ImageTextureCache images_;
  glm::ivec2 screen_{0, 0};
  std::uint32_t silhouetteLayers_ = 0;  // looked up by name each frame: names may come late
  std::vector<CanvasEntry> canvases_;
  std::vector<std::string> lines_;
};

}  // namespace rv
