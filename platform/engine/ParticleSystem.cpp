/*
 * Simulates one effect's particles in world space. Awake registers the effect with the world's
 * AnimationSystem, and OnDestroy or the destructor takes it out again. Play restarts the cycle
 * with a burst; each Simulate step ages the particles and then, while playing, turns elapsed time
 * into new ones. Emission goes through Emit, which stops at maxParticles.
 */
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/AnimationSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace rv {

ParticleSystem::ParticleSystem() {
  // Distinct, repeatable sequences per effect (Knuth's multiplicative hash of the handle slot).
  random_.InitState(handle().index * 2654435761u + 1u);
}

// OnDestroy clears system_, so this removes the effect only if that has not happened yet.
ParticleSystem::~ParticleSystem() {
  if (system_ != nullptr) system_->Remove(*this);
}

void ParticleSystem::Awake() {
  system_ = &AnimationSystem::Of(world());
  system_->Add(*this);
  PrepareBuffers();
}

void ParticleSystem::PrepareBuffers() {
  // Reserving the full cap here spares Emit reallocations unless maxParticles is raised later.
  particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
  if (!sharedMaterial) sharedMaterial = materialDesc.Resolve(world());
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::OnDestroy() {
  if (system_ != nullptr) system_->Remove(*this);
  system_ = nullptr;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& action) {
  action(*this);
  if (!withChildren) return;
  gameObject().ForEachComponentInChildren<ParticleSystem>(false, [&](ParticleSystem& child) {
    // The action has already run on this effect, so a walk that includes it must not repeat it.
    if (&child != this) action(child);
  });
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& effect) {
    // Particles still alive from an earlier run are kept; only the timers start over.
    effect.playing_ = true;
    effect.cycleTime_ = 0.0f;
    effect.emissionDebt_ = 0.0f;
    effect.Emit(effect.burstCount);
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleSystem& effect) {
    effect.playing_ = false;
    if (clear) effect.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& effect) { effect.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0;
       i < count && particles_.size() < static_cast<std::size_t>(std::max(0, maxParticles)); ++i) {
    EmitOne();
  }
}

void ParticleSystem::EmitOne() {
  const float spreadRadians = glm::radians(std::clamp(spread, 0.0f, 180.0f));
  // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone instead of
  // crowding them round its axis. A spread of 90 degrees draws from 0 to 1, a half sphere around
  // local +z.
  const float cosTheta = random_.Range(std::cos(spreadRadians), 1.0f);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = random_.Range(0.0f, glm::two_pi<float>());
  const glm::vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
  Particle particle;
  particle.position = transform().position();
  particle.velocity = transform().rotation() * local * startSpeed;
  particle.color = startColor;
  particle.size = startSize;
  particle.lifetime = startLifetime;
  particles_.push_back(particle);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Ageing first frees room under the cap and lets particles emitted in this step start at age 0.
  AgeParticles(dt);
  if (playing_) RunEmission(dt);
}

void ParticleSystem::AgeParticles(float dt) {
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& particle = particles_[i];
    particle.age += dt;
    if (particle.age >= particle.lifetime) {
      // The index stays put so that the particle moved into this slot is aged next.
      particle = particles_.back();  // order does not matter to billboards
      particles_.pop_back();
      continue;
    }
    particle.velocity += gravity * dt;
    particle.position += particle.velocity * dt;
    ++i;
  }
}

void ParticleSystem::RunEmission(float dt) {
  float emitting = dt;
  cycleTime_ += dt;
  if (!loop && cycleTime_ >= duration) {
    // Only the time before the end emits: with duration 1, cycle time 0.9 and dt 0.3, the overrun
    // is 0.2 and 0.1 remains.
    emitting -= cycleTime_ - std::max(0.0f, duration);
    cycleTime_ = std::max(0.0f, duration);
    playing_ = false;
  } else if (loop && duration > 0.0f && cycleTime_ >= duration) {
    const float cycles = std::floor(cycleTime_ / duration);
    cycleTime_ -= cycles * duration;
    // One burst per new cycle; a stall longer than a few cycles does not pile them up.
    Emit(burstCount * static_cast<int>(std::min(cycles, 4.0f)));
  }
  // The fraction carries over between steps: rate 10 and dt 0.25 give 2.5, so 2 are emitted and
  // 0.5 stays. Whole particles refused by the cap are not owed later.
  emissionDebt_ += std::max(0.0f, emissionRate) * std::max(0.0f, emitting);
  const float whole = std::floor(emissionDebt_);
  emissionDebt_ -= whole;
  Emit(static_cast<int>(whole));
}

}  // namespace rv
