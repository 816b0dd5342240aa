#pragma once

namespace rv {
class TypeRegistry;
}

namespace game {

// Registers the level-flow components (level loop, reset destroyer, level progress) for scene
// data.
void RegisterFlowTypes(rv::TypeRegistry& registry);

}  // namespace game
