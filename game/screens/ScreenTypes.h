#pragma once

namespace rv {
class TypeRegistry;
}

namespace game {

// Registers the screen components for scene data. Called once, after the engine's types.
void RegisterScreenTypes(rv::TypeRegistry& registry);

}  // namespace game
