#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/UiFrame.h"

namespace rv {

class World;

enum class CanvasScaleMode {
  ConstantPixelSize,    // one unit is `scaleFactor` pixels
  ScaleWithScreenSize,  // the reference resolution is stretched to the screen
};

// The root of an interface: a screen-space overlay whose rectangle spans the screen. Its elements
// are drawn and hit-tested in hierarchy order (later siblings on top); canvases with a higher
// sortingOrder lie above those with a lower one, equal ones in the order they were enabled. Only
// the outermost canvas of a tree spans the screen; a canvas inside another is a plain element.
// While enabled it is known to the world's EventSystem (added on first use). Main thread only.
class Canvas final : public Component {
 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  glm::vec2 referenceResolution{800.0f, 600.0f};
  // ScaleWithScreenSize: 0 matches the width, 1 the height, between them a logarithmic blend.
  float matchWidthOrHeight = 0.0f;
  int sortingOrder = 0;

  // Pixels per canvas unit on a screen of that size (1 for settings that make no sense).
  float ScaleFor(glm::vec2 screen) const;
  // The canvas's frame: its lower-left corner at the screen's, its size the screen's in units.
  UiFrame RootFrame(glm::vec2 screen) const;
  float scale() const;
  glm::vec2 size() const;

  // The screen size interface layout uses: the world's Input's, else the camera's screen size.
  static glm::ivec2 ScreenSize(const World& world);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rv
