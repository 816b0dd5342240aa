/*
 * Sends pulses to the current haptics directly, through a game-time limiter, or as a delayed
 * series.
 */
#include "game/core/HapticUtil.h"

#include "framework/utility/CInvoker.h"
#include "platform/engine/World.h"

namespace game {
namespace {

constexpr int kSuccessPulses = 6;
constexpr float kSuccessPulseInterval = 0.25f;  // real seconds

}  // namespace

WorldValue<float> HapticUtil::lastLimitedHaptic;

void HapticUtil::Haptic(rv::HapticKind kind) { rv::CurrentHaptics().Pulse(kind); }

void HapticUtil::LimitedHaptic(float frequency, rv::HapticKind kind) {
  const rv::World* world = rv::World::Current();
  if (world == nullptr) return;  // no game clock to limit against
  const float now = world->time().time();
  // With frequency 0.5 and a last pulse at 10.0, a call at 10.25 is dropped and one at 10.5
  // pulses. A dropped call leaves the timer unchanged.
  if (now - lastLimitedHaptic < frequency) return;
  Haptic(kind);
  lastLimitedHaptic = now;
}

void HapticUtil::SuccessHaptic(rv::HapticKind kind) {
  for (int i = 0; i < kSuccessPulses; ++i) {
    // The delays run from 0 to 1.25 seconds; kind is captured by value because the calls outlive
    // this function.
    Halvora::Utility::CInvoker::InvokeDelayed([kind] { Haptic(kind); },
                                              kSuccessPulseInterval * static_cast<float>(i));
  }
}

}  // namespace game
