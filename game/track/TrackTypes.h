#pragma once

namespace rv {
class TypeRegistry;
}

namespace game {

// Registers the track components (segments, the game's builder, vector paths) for scene data.
void RegisterTrackTypes(rv::TypeRegistry& registry);

}  // namespace game
