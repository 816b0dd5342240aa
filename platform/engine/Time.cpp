#include "platform/engine/Time.h"

#include <algorithm>

namespace rv {

void Time::BeginFrame(double realDt) {
  const double real = std::max(realDt, 0.0);
  unscaledDeltaTime_ = static_cast<float>(real);
  deltaTime_ =
      static_cast<float>(std::min(real, static_cast<double>(kMaximumDeltaTime)) * timeScale_);
  // Clock readings are the time at the beginning of the frame, so the first frame reads 0.
  if (frameCount_ > 0) {
    unscaledTime_ += real;
    time_ += deltaTime_;
  }
  ++frameCount_;
}

}  // namespace rv
