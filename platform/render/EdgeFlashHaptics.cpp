/*
 * Turns a pulse into a peak and a duration, then works out on request how much of that glow is
 * left from the stored start time, so nothing has to be updated each frame.
 */
#include "platform/render/EdgeFlashHaptics.h"

namespace rv {
namespace {

struct FlashShape {
  float peak;
  float seconds;
};

FlashShape ShapeOf(HapticKind kind) {
  switch (kind) {
    case HapticKind::HeavyImpact:
    case HapticKind::Failure:
      return {1.0f, 0.30f};
    case HapticKind::MediumImpact:
    case HapticKind::Warning:
    case HapticKind::Success:
      return {0.75f, 0.2f};
    case HapticKind::LightImpact:
    case HapticKind::Selection:
      return {0.45f, 0.12f};
    case HapticKind::None:
      break;
  }
  return {0.0f, 0.0f};
}

}  // namespace

void EdgeFlashHaptics::Pulse(HapticKind kind) {
  const FlashShape shape = ShapeOf(kind);
  // A kind without a flash leaves a running one alone, yet is still passed on below.
  if (shape.peak > 0.0f) {
    pulseAt_ = Clock::now();
    peak_ = shape.peak;
    seconds_ = shape.seconds;
  }
  if (next_ != nullptr) next_->Pulse(kind);
}

float EdgeFlashHaptics::Strength(Clock::time_point now) const {
  if (seconds_ <= 0.0f) return 0.0f;
  const float age = std::chrono::duration<float>(now - pulseAt_).count();
  if (age < 0.0f || age >= seconds_) return 0.0f;
  // A heavy pulse read 0.15 s after it began gives 1.0 * (1 - 0.15 / 0.30) = 0.5.
  return peak_ * (1.0f - age / seconds_);
}

}  // namespace rv
