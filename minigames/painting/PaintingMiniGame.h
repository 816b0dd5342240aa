#pragma once

#include <vector>

#include "minigames/MiniGame.h"
#include "minigames/painting/UIPixelProgressBar.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace minigames {

// The painting mini-game: rub over the objects to reveal their pictures. Each bar follows one
// object's coverage; the mean of the bars is reported as progress (a float), and the game
// completes once every bar has completed (its count reached the bar's maxPixels).
class PaintingMiniGame final : public MiniGame {
 public:
  std::vector<rv::Ref<UIPixelProgressBar>> bars;

  // The mean of the bars' values, 0..1.
  float progress() const;

  void Start() override;

 private:
  void OnBarMoved();
  void OnBarCompleted();

  std::vector<rv::Subscription> subscriptions_;
  float reported_ = -1.0f;
};

}  // namespace minigames
