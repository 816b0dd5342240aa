#pragma once

namespace rv {

class TypeRegistry;

// Registers the engine's own component types (physics, looks, UI) and its layer names for scene
// data. Called once by the programs before any content is loaded.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace rv
