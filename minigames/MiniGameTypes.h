#pragma once

namespace rv {
class TypeRegistry;
}

namespace minigames {

// Registers the mini-game components, records and enumerations with their scene-data fields.
void RegisterMiniGameTypes(rv::TypeRegistry& registry);

}  // namespace minigames
