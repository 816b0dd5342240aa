#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rv {
class World;
}

namespace game {

// The rules of the race content that the level loop, the roster and the track builder rely on
// without testing them while they run. Checked once a scene has been built and before its first
// frame; a scene without a hero roster has nothing to check.
//
// Rules: the roster has heroes at positions 0, 1, 7 and 8; positions 0 and 1 are unlocked from the
// first start; every hero brings track segments; every segment template (heroes' lists, custom
// tracks, the builder's start and end) carries a SimpleTrackSegment on its root; and inside the
// segments and the scene every obstacle passes its own check (a laser volume's obstacle carries a
// MetalObstacle, a death volume has a respawn point, a smash obstacle has its rigid body, a
// volume has its obstacle, a metal obstacle has a cut path).
//
// Segment templates are built for the check in a world of their own, which is destroyed again.
class RaceContentCheck {
 public:
  RaceContentCheck() = delete;

  // The first broken rule as one line naming the file and the rule, or none.
  static std::optional<std::string> Check(rv::World& world, std::string_view sceneFile);
};

}  // namespace game
