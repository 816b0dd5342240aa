#pragma once

#include "game/track/SimpleVectorPath.h"
#include "platform/engine/Ref.h"

namespace game {

class BaseCharacter;

// What a racer calls back on an obstacle that reports LASER: a racer with the power traces the
// cut line and then splits it, one without presses against it. The metal obstacles implement it.
class ICutTarget {
 public:
  virtual ~ICutTarget() = default;

  // The line the lasers trace; none when the obstacle has no path.
  virtual rv::Ref<SimpleVectorPath> cutPath() const = 0;
  // A racer without LASER presses against it.
  virtual void CannotKill(BaseCharacter& fromCharacter) = 0;
  // The racer's cut has started and lasts `delay` seconds of real time.
  virtual void Split(BaseCharacter& fromCharacter, float delay) = 0;
};

}  // namespace game
