#pragma once

namespace rv {
class TypeRegistry;
}

namespace game {

// Registers the upgrade components (Upgrade, UpgradeManager) and the RVBehaviour enumeration for
// scene data.
void RegisterEconomyTypes(rv::TypeRegistry& registry);

}  // namespace game
