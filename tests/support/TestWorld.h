#pragma once

#include "platform/engine/Console.h"
#include "platform/engine/World.h"

namespace rv::test {

// A world on a stepped clock with an in-memory preference store and a capturing console.
// Tick(dt) moves real time by dt; game time moves by dt * timeScale.
struct TestWorld {
  TestWorld();
  World& operator*() { return world; }
  World* operator->() { return &world; }
  SteppedClock& clock() { return static_cast<SteppedClock&>(world.clock()); }
  void Tick(double dt = 0.02, int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Tick(dt);
  }

  CapturingConsole console;
  World world;
};

}  // namespace rv::test
