#pragma once

namespace rv {

class GameObject;
class World;

// An engine subsystem driven by World::Tick (input, physics, animation, the front end). Each hook
// runs once per frame (FixedStep once per fixed step) at its place in the frame.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // First thing of a frame, before the clocks move (the input snapshot).
  virtual void BeginFrame(World& world) { (void)world; }
  // After every component's FixedUpdate in one fixed step (physics, triggers, contacts).
  virtual void FixedStep(World& world, float dt) { (void)world, (void)dt; }
  // After every component's Update, before routines (the main-thread dispatcher's drain).
  virtual void AfterUpdate(World& world) { (void)world; }
  // After routines: animators and their events.
  virtual void Animate(World& world) { (void)world; }
  // After LateUpdate: drawing (front end only).
  virtual void Render(World& world) { (void)world; }
  // An object is about to be removed at the end of the frame.
  virtual void OnObjectRemoved(GameObject& object) { (void)object; }
};

}  // namespace rv
