#pragma once

namespace rv {
class TypeRegistry;
}

namespace game {

// Registers the sub-scene switcher with its sub-scene record and the transform reset for scene
// data.
void RegisterSceneSwitchTypes(rv::TypeRegistry& registry);

}  // namespace game
