/*
 * Turns bar events into mini-game messages: Start subscribes to the bars, slider changes lead to
 * SendProgress and bar completions to SendComplete.
 */
#include "minigames/painting/PaintingMiniGame.h"

#include <algorithm>

namespace minigames {

float PaintingMiniGame::progress() const {
  float sum = 0.0f;
  int count = 0;
  for (const auto& bar : bars) {
    // Skipped bars do not lower the mean: values 1.0 and 0.5 give 0.75 even beside a bar without a
    // slider.
    if (!bar || !bar->slider) continue;
    sum += std::clamp(bar->slider->value(), 0.0f, 1.0f);
    ++count;
  }
  return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

void PaintingMiniGame::Start() {
  MiniGame::Start();
  for (const auto& bar : bars) {
    if (!bar) continue;
    subscriptions_.push_back(bar->onComplete.Subscribe([this] { OnBarCompleted(); }));
    if (bar->slider)
      subscriptions_.push_back(
          bar->slider->onValueChanged.Subscribe([this](float) { OnBarMoved(); }));
  }
}

void PaintingMiniGame::OnBarMoved() {
  const float now = progress();
  // Drops repeats of the same mean; the initial -1 lies outside 0..1, so the first event gets
  // through.
  if (now == reported_) return;
  reported_ = now;
  SendProgress(now);
}

void PaintingMiniGame::OnBarCompleted() {
  if (isGameFinished()) return;
  const bool all =
      std::all_of(bars.begin(), bars.end(), [](const auto& bar) { return !bar || bar->completed; });
  if (all) SendComplete();
}

}  // namespace minigames
