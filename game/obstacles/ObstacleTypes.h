#pragma once

namespace rv {
class TypeRegistry;
}

namespace game {

// Registers the obstacle components, the line components and their fields for scene data. Call
// after the engine's and the roster's types (obstacles name SuperPower). The physics layers the
// obstacles use by name ("Player", "Debris") are looked up in the global registry when used.
void RegisterObstacleTypes(rv::TypeRegistry& registry);

}  // namespace game
