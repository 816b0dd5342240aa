/*
 * Keeps the fill amount within [0, 1], both when set and at Awake.
 */
#include "platform/engine/UiImage.h"

#include <algorithm>
#include <cmath>

namespace rv {

void UiImage::SetFillAmount(float amount) {
  // NaN is tested first because std::clamp would let it through.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::Awake() { SetFillAmount(fillAmount_); }

}  // namespace rv
