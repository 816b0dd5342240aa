#pragma once

#include <cstddef>

#include "platform/engine/Component.h"
#include "platform/engine/InlineFunction.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace game {

// A timed linear interpolation from 0 to 1 on game time, on an object of its own ("Animation").
// After its delay (real time, so it also passes while the game is paused) it steps once per frame,
// at the end of the frame: onFrame(progress) with progress growing by deltaTime / time up to 1.
// Once 1 has been delivered it delivers 1 once more at the next step, calls onComplete and goes
// (it is destroyed at the end of that frame); its object then carries the world's next animation.
// An animation with time <= 0 does all of that on its first step. Stop() ends it without
// completion and leaves it and its object in place. Destroying its object from outside ends it
// too, and that object is not used again.
//
// Allocation-free once the world has held as many animations at once before: objects are reused,
// the component's memory is recycled and the callbacks live inside it.
//
// The callbacks keep whatever they captured; they must tolerate the objects they touch being gone.
class SimpleAnimation final : public rv::Component {
 public:
  // Room for the captures of a callback: a few handles and a pose.
  static constexpr std::size_t kCallbackCapacity = 48;
  using FrameCallback = rv::InlineFunction<void(float progress), kCallbackCapacity>;
  using CompleteCallback = rv::InlineFunction<void(), kCallbackCapacity>;

  // Creates the animation in the current world; it starts on its first frame. Throws
  // std::logic_error when no World exists.
  static rv::Ref<SimpleAnimation> AnimateLinear(float time, float delay, FrameCallback onFrame,
                                                CompleteCallback onComplete);
  static rv::Ref<SimpleAnimation> AnimateLinear(float time, FrameCallback onFrame,
                                                CompleteCallback onComplete);

  void Stop() { stop = true; }

  void Start() override;
  void OnDestroy() override;

  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;

  float time = 0.0f;   // duration in game seconds
  float delay = 0.0f;  // wait before the first step, in real seconds
  FrameCallback onFrame;
  CompleteCallback onComplete;  // may be empty

 private:
  rv::Routine Run();
  float NextProgress(float progress) const;
  void DeliverFrame(float progress);

  bool stop = false;
  bool completed_ = false;
};

}  // namespace game
