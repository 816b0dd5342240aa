#pragma once

namespace rv {

class TypeRegistry;

// Registers the collider, rigid-body and character-mover component types and their fields for
// scene data.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace rv
