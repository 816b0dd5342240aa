/*
 * Supplies LASER as the volume's power and checks that the linked obstacle is metal.
 */
#include "game/obstacles/LaserObstacle.h"

#include "game/obstacles/MetalObstacle.h"

namespace game {

SuperPower LaserObstacle::power() const { return SuperPower::LASER; }

std::optional<std::string> LaserObstacle::Validate() const {
  if (auto error = VolumeObstacle::Validate()) return error;
  // Dereferences obstacle without a null test, so it relies on the base check having reported an
  // empty one.
  if (obstacle->GetComponent<MetalObstacle>() != nullptr) return std::nullopt;
  return "laser obstacle '" + gameObject().name() + "': its obstacle '" + obstacle->name() +
         "' has no MetalObstacle";
}

}  // namespace game
