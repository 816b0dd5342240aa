#pragma once

namespace rv {
class GameObject;
}

namespace game {

// What a racer with SWING needs of the swing it reaches: the swing obstacle implements it.
class ISwingTarget {
 public:
  virtual ~ISwingTarget() = default;

  // Starts the animation that carries the racer across.
  virtual void StartSwingAnimation() = 0;
  // The moving node the racer rides on; null when the swing has none.
  virtual rv::GameObject* swingRider() const = 0;
  // Where the web is anchored; null when the swing has no anchor (its own position is used).
  virtual const rv::GameObject* webAnchor() const = 0;
};

}  // namespace game
