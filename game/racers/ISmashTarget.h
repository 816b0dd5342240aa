#pragma once

namespace game {

class BaseCharacter;

// What a racer calls back on an obstacle that reports SMASH: the racer decides which by its
// hero's powers. The smash obstacles implement it.
class ISmashTarget {
 public:
  virtual ~ISmashTarget() = default;

  // A racer with SMASH: the obstacle gives way.
  virtual void Smash(BaseCharacter& character) = 0;
  // A racer without SMASH presses against it, on every step it does.
  virtual void CannotSmash(BaseCharacter& character) = 0;
};

}  // namespace game
