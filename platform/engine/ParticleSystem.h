#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/MaterialDesc.h"
#include "platform/engine/Random.h"

namespace rv {

class AnimationSystem;

// One live particle, drawn by the front end as a camera-facing quad.
struct Particle {
  glm::vec3 position{0.0f};  // world space
  glm::vec3 velocity{0.0f};
  Color color;
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

// A simple particle effect: while playing it emits `emissionRate` particles per second (plus
// `burstCount` at each start of a cycle) from its object's position, in random directions within
// `spread` of its forward axis at `startSpeed`, for `duration` seconds (again and again when
// `loop`). Particles live `startLifetime` seconds under `gravity`. Simulated in the world's Animate
// phase on game time (real time with useUnscaledTime). The particle buffer is reserved for
// maxParticles once, so a running effect does not allocate.
//
// States: stopped (no emission) -> Play -> playing -> Stop, or the end of a non-looping cycle ->
// stopped; isStopped is true once stopped and every particle has died. Deactivating the object
// stops and clears it; with playOnAwake it plays again each time it becomes active.
class ParticleSystem final : public Component {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  // Starts (or restarts the cycle of) this effect and, with withChildren, every effect below it.
  void Play(bool withChildren = true);
  // Stops emitting; live particles run out their lifetime unless clear is set.
  void Stop(bool withChildren = true, bool clear = false);
  // Removes every live particle.
  void Clear(bool withChildren = true);
  // Emits count particles at once (capped at maxParticles).
  void Emit(int count);
  // Room for maxParticles particles and the material resolved (Awake does both otherwise).
  void PrepareBuffers();

  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool isEmitting() const { return playing_; }
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds since the current cycle began.
  float time() const { return cycleTime_; }

  // One simulation step (called by the AnimationSystem; tests may call it directly).
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.0f;
  float emissionRate = 10.0f;
  int burstCount = 0;
  Color startColor;
  float startSize = 1.0f;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float spread = 25.0f;  // degrees around the forward axis; 180 emits in every direction
  glm::vec3 gravity{0.0f};
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  MaterialRef sharedMaterial;
  MaterialDesc materialDesc;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& action);
  void EmitOne();
  void AgeParticles(float dt);
  void RunEmission(float dt);

  AnimationSystem* system_ = nullptr;
  std::vector<Particle> particles_;
  Random random_;  // own generator: effects must not move the game's shared sequence
  bool playing_ = false;
  float cycleTime_ = 0.0f;
  float emissionDebt_ = 0.0f;
};

}  // namespace rv
