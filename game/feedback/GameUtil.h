#pragma once

namespace game {

// Questions about the pointer that several input components share.
class GameUtil {
 public:
  // Whether the primary pointer is over an interface element: the mouse (while the world's
  // event system exists), or the first touch in the frame it went down. The input components
  // ask this in the frame a press starts, so a press on a button never also steers the game.
  // False without a current world or event system. Main thread only.
  static bool IsPointerOverInterface();
};

}  // namespace game
