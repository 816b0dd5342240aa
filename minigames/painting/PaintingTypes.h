#pragma once

namespace rv {
class TypeRegistry;
}

namespace minigames {

// Registers the painting components for scene data.
void RegisterPaintingTypes(rv::TypeRegistry& registry);

}  // namespace minigames
