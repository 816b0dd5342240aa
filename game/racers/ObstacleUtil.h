#pragma once

#include <cstdint>
#include <string_view>

namespace rv {
class Animator;
class Collider;
class GameObject;
}  // namespace rv

namespace game {

class BaseCharacter;

// Lookups shared by the obstacle and trigger volumes. Main thread only.
class ObstacleUtil {
 public:
  ObstacleUtil() = delete;

  // The racer a collider belongs to: a BaseCharacter on the collider's object or one of its
  // ancestors; nullptr for colliders that are not part of a racer.
  static BaseCharacter* FindRacer(const rv::Collider& collider);
  // The nearest object at or above `object` that carries a SimpleTrackSegment; `object` itself
  // when it sits in no segment (a racer then keeps its ground height).
  static rv::GameObject& SegmentObject(rv::GameObject& object);
  // Moves the object (not its children) to the named physics layer; an unknown name is written to
  // the console once per name and leaves the layer unchanged.
  static void SetLayer(rv::GameObject& object, std::string_view layerName);
  // Mask of one named layer; 0 for an unknown name.
  static std::uint32_t LayerMask(std::string_view layerName);
  // Plays an enemy's one-shot "Smash" unless it is still running: a racer reports on every
  // physics step, and restarting each step would hold the clip on its first frame.
  static void PlayPunch(rv::Animator& anim);
  // Whether the racer is the AI's (racers are the player's unless their template says isAI).
  static bool IsAI(const BaseCharacter& racer);
};

}  // namespace game
