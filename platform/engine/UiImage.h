#pragma once

#include <string>

#include "platform/engine/UiGraphic.h"

namespace rv {

class TypeRegistry;

enum class UiImageType { Simple, Sliced, Filled };
enum class UiFillMethod { Horizontal, Vertical, Radial360 };

// A coloured rectangle, optionally showing a sprite (by name: icons are drawn procedurally by the
// front end). A Filled image shows only fillAmount of itself, from fillOrigin (0: left or bottom
// or, for Radial360, the top; 1: the opposite edge) along fillMethod.
class UiImage final : public UiGraphic {
 public:
  std::string sprite;
  UiImageType type = UiImageType::Simple;
  UiFillMethod fillMethod = UiFillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; a value that is not a number counts as 0.
  void SetFillAmount(float amount);

  void Awake() override;

 private:
  friend void RegisterUiTypes(TypeRegistry& registry);

  float fillAmount_ = 1.0f;
};

}  // namespace rv
