/*
 * Separates counting from display: Refresh turns a count into targetValue, and Update runs a
 * postponed refresh, moves the slider and raises onComplete.
 */
#include "minigames/painting/UIPixelProgressBar.h"

#include <algorithm>

#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace minigames {

void UIPixelProgressBar::OnEnable() {
  completed = false;
  lastRefresh = 0.0f;
  targetValue = 0.0f;
  refreshPending_ = false;
  if (slider) slider->SetValue(0.0f);
}

void UIPixelProgressBar::Start() {
  if (slider) slider->SetValue(0.0f);
  if (counter) countChanged_ = counter->onCountChanged.Subscribe([this] { Refresh(); });
}

void UIPixelProgressBar::Refresh() {
  const float now = world().time().time();
  if (now - lastRefresh < kRefreshInterval) {
    refreshPending_ = true;
    return;
  }
  lastRefresh = now;
  refreshPending_ = false;
  // The lower bound of 1 avoids a division by zero. With maxPixels 200, a count of 100 gives a
  // target of 0.5.
  if (counter)
    targetValue = static_cast<float>(counter->Count()) / static_cast<float>(std::max(maxPixels, 1));
}

void UIPixelProgressBar::Update() {
  if (refreshPending_ && world().time().time() - lastRefresh >= kRefreshInterval) Refresh();
  if (!slider) return;
  const float value = slider->value();
  // The step is capped by the remaining distance, so the bar cannot overshoot: from 0.50 towards
  // 0.51 in a 0.016 s frame it rises by 0.01.
  if (value < targetValue)
    slider->SetValue(value + std::min(world().time().deltaTime(), targetValue - value));
  if (slider->value() >= 1.0f && !completed) {
    completed = true;
    onComplete.Raise();
    rv::Console::Info("Clean Complete", &gameObject());
  }
}

}  // namespace minigames
