/*
 * Keeps a number inside a range and mirrors it in the anchors of two optional rectangles. Changes
 * pass through Store, which constrains the value, redraws and reports whether it moved; SetValue
 * turns that report into the event. Awake applies the same rules to fields filled in directly.
 */
#include "platform/engine/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/RectTransform.h"

namespace rv {

UiSlider::UiSlider() = default;
UiSlider::~UiSlider() = default;

void UiSlider::SetValue(float value) {
  if (Store(value)) onValueChanged.Raise(value_);
}

void UiSlider::SetValueWithoutNotify(float value) { Store(value); }

float UiSlider::normalizedValue() const {
  // Equal bounds would divide by zero below.
  if (minValue_ == maxValue_) return 0.0f;
  return (value_ - minValue_) / (maxValue_ - minValue_);
}

void UiSlider::SetNormalizedValue(float fraction) {
  if (std::isnan(fraction)) return;
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f));
}

void UiSlider::SetMinValue(float minValue) {
  if (std::isnan(minValue)) return;
  minValue_ = minValue;
  SetValue(value_);
  // Needed even when the value stays put, since its fraction moves: 5 in 0 to 10 lies at 0.5, but
  // in 4 to 10 at about 0.17.
  UpdateVisuals();
}

void UiSlider::SetMaxValue(float maxValue) {
  if (std::isnan(maxValue)) return;
  maxValue_ = maxValue;
  SetValue(value_);
  UpdateVisuals();
}

void UiSlider::SetWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  SetValue(value_);
}

void UiSlider::Awake() {
  // Constrain passes NaN through, so it is replaced first.
  if (std::isnan(value_)) value_ = minValue_;
  value_ = Constrain(value_);
  UpdateVisuals();
}

float UiSlider::Constrain(float value) const {
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  float constrained = std::clamp(value, low, high);
  const float lowWhole = std::ceil(low);
  const float highWhole = std::floor(high);
  // A range without a whole number in it keeps the plain value.
  if (wholeNumbers_ && lowWhole <= highWhole) {
    // Rounding can leave the range: in 0.2 to 2.8, the value 2.8 rounds to 3 and is brought back
    // to 2.
    constrained = std::clamp(std::round(constrained), lowWhole, highWhole);
  }
  return constrained;
}

bool UiSlider::Store(float value) {
  if (std::isnan(value)) return false;
  const float constrained = Constrain(value);
  if (constrained == value_) return false;
  value_ = constrained;
  UpdateVisuals();
  return true;
}

void UiSlider::UpdateVisuals() {
  const float fraction = std::clamp(normalizedValue(), 0.0f, 1.0f);
  if (RectTransform* fill = fillRect.get()) {
    fill->SetAnchorMin({0.0f, 0.0f});
    fill->SetAnchorMax({fraction, 1.0f});
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->SetAnchorMin({fraction, 0.0f});
    handle->SetAnchorMax({fraction, 1.0f});
  }
}

}  // namespace rv
