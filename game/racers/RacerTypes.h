#pragma once

namespace rv {
class TypeRegistry;
}

namespace game {

// Registers the racer and animation component types, their records and enumerations for scene
// data. Called once at start-up, before content is loaded.
void RegisterRacerTypes(rv::TypeRegistry& registry);

}  // namespace game
