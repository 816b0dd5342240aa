/*
 * Forwards each call to the ParticleSystems found at that moment on the object and below it. No
 * list is kept, so effects added or removed later need no registration.
 */
#include "platform/engine/UiParticle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"

namespace rv {
namespace {

template <class F>
void ForEachEffect(const GameObject& object, F&& action) {
  for (ParticleSystem* effect : object.GetComponentsInChildren<ParticleSystem>()) action(*effect);
}

}  // namespace

// With no effect found this does nothing, and the queries below return false and 0.
void UiParticle::Play() {
  ForEachEffect(gameObject(), [](ParticleSystem& effect) { effect.Play(false); });
}

void UiParticle::Stop(bool clear) {
  ForEachEffect(gameObject(), [&](ParticleSystem& effect) { effect.Stop(false, clear); });
}

void UiParticle::Clear() {
  ForEachEffect(gameObject(), [](ParticleSystem& effect) { effect.Clear(false); });
}

bool UiParticle::isPlaying() const {
  bool playing = false;
  // The walk has no early exit; once one effect is playing, the rest are visited without being
  // asked.
  ForEachEffect(gameObject(),
                [&](ParticleSystem& effect) { playing = playing || effect.isPlaying(); });
  return playing;
}

std::size_t UiParticle::particleCount() const {
  std::size_t count = 0;
  ForEachEffect(gameObject(), [&](ParticleSystem& effect) { count += effect.particleCount(); });
  return count;
}

}  // namespace rv
