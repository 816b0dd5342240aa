/*
 * Gives the layer numbers their names and switches off the collision pairs that racers must not
 * have.
 */
#include "game/core/GameLayers.h"

#include "platform/engine/Physics.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void GameLayers::Register(rv::TypeRegistry& registry) {
  registry.SetLayerName(kWorld, "World");
  registry.SetLayerName(kFlyFloor, "FlyFloor");
  registry.SetLayerName(kPlayer, "Player");
  registry.SetLayerName(kPlayerNoCollide, "PlayerNoCollide");
  registry.SetLayerName(kDebris, "Debris");
  registry.SetLayerName(kShrinkBlocker, "ShrinkBlocker");
  registry.SetLayerName(kSilhouettePreview, "SilhouettePreview");
}

void GameLayers::ConfigureCollisions(rv::Physics& physics) {
  // A shrunk racer sits on another layer, so both racer layers need the same exclusions, including
  // each against itself and the other.
  for (int racer : {kPlayer, kPlayerNoCollide}) {
    physics.IgnoreLayerCollision(racer, kDebris);
    physics.IgnoreLayerCollision(racer, kFlyFloor);
    physics.IgnoreLayerCollision(racer, kPlayer);
    physics.IgnoreLayerCollision(racer, kPlayerNoCollide);
  }
  // Kept out of the loop: this pair is the one difference between the two racer layers.
  physics.IgnoreLayerCollision(kPlayerNoCollide, kShrinkBlocker);
}

}  // namespace game
