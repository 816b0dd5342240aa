#pragma once

namespace rv {

// A place inside a rectangle: text alignment, layout groups' child alignment.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// The anchor as fractions of the rectangle, x from the left and y from the bottom.
constexpr float HorizontalFraction(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
constexpr float VerticalFraction(TextAnchor anchor) {
  return 1.0f - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace rv
