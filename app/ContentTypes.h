#pragma once

namespace rv {
class TypeRegistry;
class World;
}  // namespace rv

namespace app {

// Registers every component, record and enumeration type that content files may name. Safe to
// call more than once.
void RegisterContentTypes(rv::TypeRegistry& registry);
// Sets up a new world for the game's content: its physics and the layers' collision matrix, and
// how the front end poses the heroes and shows backdrops and painted materials. Call before loading
// a scene into it.
void ConfigureWorld(rv::World& world);

}  // namespace app
