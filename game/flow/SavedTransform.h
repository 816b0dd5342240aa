#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// A node's place in the scene at one moment: its parent and its local pose.
struct SavedTransform {
  rv::Ref<rv::GameObject> transform;           // the node
  rv::Ref<rv::GameObject> parent;              // its parent then; none for a root object
  glm::vec3 position{0.0f};                    // local position
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // local rotation
};

}  // namespace game
