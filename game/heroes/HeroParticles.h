#pragma once

#include "game/heroes/SuperPower.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"

namespace game {

// The effect a hero model shows while a power is at work (relatedPower 0: plain running).
struct HeroParticles {
  SuperPower relatedPower{};
  rv::Ref<rv::ParticleSystem> particle{};  // an effect on the model, or none
  rv::TemplateRef groundEffect{};          // instantiated under the model, or none
};

}  // namespace game
