#include "platform/engine/Time.h"

#include <algorithm>

namespace rv {

void Time::BeginFrame(double realDt) {
  const double real = std::max(realDt, 0.0);
  unscaledDeltaTime_ = static_cast<float>(real);
  unscaledTime_ += real;
  deltaTime_ = static_cast<float>(std::min(real, static_cast<double>(kMaximumDeltaTime)) * timeScale_);
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace rv
