#pragma once

#include <vector>

#include "game/heroes/HeroParticles.h"
#include "game/heroes/HeroType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// One hero's look on a racer: the model object, the nodes other parts aim at (swing line,
// lasers, water height, the marker above the head) and its power effects.
struct HeroModel {
  HeroType type{};
  rv::Ref<rv::GameObject> model{};
  rv::Ref<rv::GameObject> head{};
  rv::Ref<rv::GameObject> leftHand{};
  rv::Ref<rv::GameObject> leftEye{};
  rv::Ref<rv::GameObject> rightEye{};
  std::vector<HeroParticles> particles{};
};

}  // namespace game
