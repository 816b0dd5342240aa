#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace rv {

class RectTransform;
class TypeRegistry;

// A value between minValue and maxValue, shown left to right: the fill rectangle spans from the
// left to the value and the handle sits at it (both by their anchors). The value is kept inside
// the range (min and max in either order) and rounded with wholeNumbers; a value that is not a
// number is refused. onValueChanged is raised with the new value whenever it changes, also when a
// new range moves it. Main thread only.
class UiSlider final : public Component {
 public:
  UiSlider();
  ~UiSlider() override;

  Event<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  bool interactable = true;

  float value() const { return value_; }
  void SetValue(float value);
  // Sets the value without raising onValueChanged.
  void SetValueWithoutNotify(float value);
  // Where the value lies in the range, 0 to 1 (0 for an empty range).
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool wholeNumbers);

  void Awake() override;

 private:
  friend void RegisterUiTypes(TypeRegistry& registry);

  float Constrain(float value) const;
  bool Store(float value);  // true when the value changed
  void UpdateVisuals();

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace rv
