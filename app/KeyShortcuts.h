#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace rv {
class World;
}

namespace app {

// Where the window's keyboard shortcuts tap, so that a key press is an ordinary tap that the
// screens and the game see like a player's finger. Main thread only.
class KeyShortcuts {
 public:
  // The centre of the HUD's hero button at that position (0 for key 1), when a tap would reach it.
  static std::optional<glm::vec2> HeroButton(rv::World& world, int index);
  // The button that moves the level cycle on, when a tap would reach it: the main screen's start,
  // the fail screen's continue, the completion screen's collect or the new-unlock screen's claim.
  static std::optional<glm::vec2> StartOrContinue(rv::World& world);
};

}  // namespace app
