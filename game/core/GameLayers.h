#pragma once

namespace rv {
class Physics;
class TypeRegistry;
}  // namespace rv

namespace game {

// The physics layers the race uses by name, and which of them touch. Layer numbers are fixed so
// that scene data may also give them as numbers.
struct GameLayers {
  static constexpr int kWorld = 8;             // track pieces, ground for the hover probe
  static constexpr int kFlyFloor = 9;          // ground only the hover probe sees
  static constexpr int kPlayer = 10;           // both racers
  static constexpr int kPlayerNoCollide = 11;  // a shrunk racer: passes shrink blockers
  static constexpr int kDebris = 12;           // smashed pieces: no longer block racers
  static constexpr int kShrinkBlocker = 13;    // the low ceiling of a shrink passage
  static constexpr int kSilhouettePreview =
      14;  // the completion screen's hero, drawn as a silhouette

  // Names the layers in the registry scene data and the game code look them up in.
  static void Register(rv::TypeRegistry& registry);
  // Debris and racers pass through each other, a shrunk racer passes shrink blockers, the two
  // racers never push each other, and the fly floor holds nothing up but the hover probe's ray.
  static void ConfigureCollisions(rv::Physics& physics);
};

}  // namespace game
