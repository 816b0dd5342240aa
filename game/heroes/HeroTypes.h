#pragma once

namespace rv {
class TypeRegistry;
}

namespace game {

// Registers the hero enumerations (HeroType, SuperPower), the hero records (Hero, HeroModel,
// HeroParticles) and the roster, model and marker components for scene data.
void RegisterHeroTypes(rv::TypeRegistry& registry);

}  // namespace game
