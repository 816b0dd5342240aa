#pragma once

#include <vector>

#include "platform/engine/WorldSystem.h"

namespace rv {

class Animator;
class ParticleSystem;
class World;

// Advances the world's animators and particle effects once per frame in the Animate phase:
// animators in the order they woke, each on its own clock (game or real frame time); then the
// effects. Components register themselves on Awake and leave on destroy; Of() adds the system to
// a world on first use. An exception from an event receiver is logged with the object's name and
// the frame goes on. Main thread only.
class AnimationSystem final : public WorldSystem {
 public:
  static AnimationSystem& Of(World& world);

  void Animate(World& world) override;
  // Steps every animator and effect by these frame times (Animate passes the world's).
  void Advance(World& world, float gameDt, float realDt);

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(ParticleSystem& particles);
  void Remove(ParticleSystem& particles);

  std::size_t animatorCount() const;
  std::size_t particleSystemCount() const;

 private:
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T& item, int iterating);
  template <class T>
  static void Compact(std::vector<T*>& list);

  std::vector<Animator*> animators_;
  std::vector<ParticleSystem*> particleSystems_;
  int iterating_ = 0;  // > 0 while a list is walked: removals null out instead of erasing
};

}  // namespace rv
