#pragma once

#include "minigames/painting/PixelCounter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UiSlider.h"

namespace minigames {

// A slider that follows a PixelCounter: each paint asks for a count at most every 0.25 s of game
// time (a count waits for the graphics card), the bar rises towards count / maxPixels by at most
// one full bar per second, and it completes once per enable when it is full. A paint that falls
// inside the 0.25 s is counted once the 0.25 s are over, so the last stroke is never lost.
class UIPixelProgressBar final : public rv::Component {
 public:
  static constexpr float kRefreshInterval = 0.25f;

  UIPixelProgressBar() : Component(rv::kUpdate) {}

  rv::Event<> onComplete;
  rv::Ref<rv::UiSlider> slider;
  rv::Ref<PixelCounter> counter;
  int maxPixels = 255;

  float targetValue = 0.0f;
  bool completed = false;
  float lastRefresh = 0.0f;

  void Refresh();

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  bool refreshPending_ = false;
  rv::Subscription countChanged_;
};

}  // namespace minigames
