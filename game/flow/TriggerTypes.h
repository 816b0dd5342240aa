#pragma once

namespace rv {
class TypeRegistry;
}

namespace game {

// Registers the race triggers (finish, death, onboarding, smash anticipation) for scene data.
// Call after the roster's types (the onboarding trigger names a HeroType).
void RegisterTriggerTypes(rv::TypeRegistry& registry);

}  // namespace game
