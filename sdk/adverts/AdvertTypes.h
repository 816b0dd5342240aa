#pragma once

namespace rv {
class TypeRegistry;
}

namespace sdk {

// Scene-data types of the advert layer: the game's advert policy.
void RegisterAdvertTypes(rv::TypeRegistry& registry);

}  // namespace sdk
