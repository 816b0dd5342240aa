#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace minigames {

// Marks an object of a mini-game that flies, when the next mini-game comes in, to the object at
// `targetObject` in the new scene and turns into it. The flight itself is run by the manager.
class MiniGameObjectTransition final : public rv::Component {
 public:
  // Path of the object this one turns into: ancestor names from the scene root down and the
  // object's own name, joined by "/".
  std::string targetObject;
  float transitionDelay = 0.0f;  // seconds of real time before the flight starts
  float transitionTime = 0.5f;   // seconds of game time the flight takes
};

}  // namespace minigames
