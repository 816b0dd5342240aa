/*
 * Steps the registered animators and then the particle effects, handing each the scaled or the
 * real frame time. Both lists hold plain pointers that are not owned, so a component has to be
 * removed before it dies. Removals during a walk leave null slots, which keep the indices steady
 * until the outermost walk clears them.
 */
#include "platform/engine/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Animator.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/World.h"

namespace rv {

AnimationSystem& AnimationSystem::Of(World& world) {
  if (auto* system = world.GetSystem<AnimationSystem>()) return *system;
  return world.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Animate(World& world) {
  Advance(world, world.time().deltaTime(), world.time().unscaledDeltaTime());
}

void AnimationSystem::Advance(World& world, float gameDt, float realDt) {
  // A counter, not a flag: an event that calls Advance again raises it to 2, and the inner call
  // must not compact a list the outer one is still walking.
  ++iterating_;
  // Fixed counts: animators and effects created by an event start on the next frame. A slot is
  // read afresh on every turn, since an event may destroy (null out) any later one.
  const std::size_t animatorCount = animators_.size();
  for (std::size_t i = 0; i < animatorCount; ++i) {
    Animator* animator = animators_[i];
    if (animator == nullptr || !animator->isActiveAndEnabled()) continue;
    const float dt = animator->updateMode == AnimatorUpdateMode::Scaled ? gameDt : realDt;
    world.SafeCall(*animator, 0, "an animation step", [&] { animator->Step(dt); });
  }
  const std::size_t particleCount = particleSystems_.size();
  for (std::size_t i = 0; i < particleCount; ++i) {
    ParticleSystem* particles = particleSystems_[i];
    if (particles == nullptr || !particles->isActiveAndEnabled()) continue;
    particles->Simulate(particles->useUnscaledTime ? realDt : gameDt);
  }
  --iterating_;
  if (iterating_ == 0) {
    Compact(animators_);
    Compact(particleSystems_);
  }
}

// An item that is not in the list is ignored, so removing it twice has no effect.
template <class T>
void AnimationSystem::RemoveFrom(std::vector<T*>& list, T& item, int iterating) {
  auto it = std::find(list.begin(), list.end(), &item);
  if (it == list.end()) return;
  // Erasing during a walk would shift the later items: with A, B, C and B erased at index 1, C
  // would be skipped and index 2 would lie past the end.
  if (iterating > 0) {
    *it = nullptr;
  } else {
    list.erase(it);
  }
}

template <class T>
void AnimationSystem::Compact(std::vector<T*>& list) {
  std::erase(list, nullptr);
}

void AnimationSystem::Add(Animator& animator) {
  // A second entry would step the animator twice per frame.
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
    animators_.push_back(&animator);
  }
}

void AnimationSystem::Remove(Animator& animator) { RemoveFrom(animators_, animator, iterating_); }

void AnimationSystem::Add(ParticleSystem& particles) {
  if (std::find(particleSystems_.begin(), particleSystems_.end(), &particles) ==
      particleSystems_.end()) {
    particleSystems_.push_back(&particles);
  }
}

void AnimationSystem::Remove(ParticleSystem& particles) {
  RemoveFrom(particleSystems_, particles, iterating_);
}

// Skips the null slots, so the count is also right when an event receiver asks during a walk.
std::size_t AnimationSystem::animatorCount() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(),
                                                [](Animator* a) { return a != nullptr; }));
}

std::size_t AnimationSystem::particleSystemCount() const {
  return static_cast<std::size_t>(std::count_if(particleSystems_.begin(), particleSystems_.end(),
                                                [](ParticleSystem* p) { return p != nullptr; }));
}

}  // namespace rv
