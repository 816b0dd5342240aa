#pragma once

#include <cstddef>

#include "platform/engine/Component.h"

namespace rv {

// A particle effect inside the interface: it plays and stops the active ParticleSystems on its
// object and below it (their settings say what is emitted), which the front end draws on the canvas
// at this element's pivot, their positions taken relative to the effect's transform and multiplied
// by `scale` canvas units. The effects simulate in the Animate phase like any other. Main thread
// only.
class UiParticle final : public Component {
 public:
  float scale = 1.0f;

  void Play();
  // Stops emitting; live particles run out unless clear is set.
  void Stop(bool clear = false);
  void Clear();
  // Whether any of its effects is emitting.
  bool isPlaying() const;
  // Live particles over all its effects.
  std::size_t particleCount() const;
};

}  // namespace rv
