#pragma once

#include <glm/vec3.hpp>
#include <span>

namespace rv {

class Collider;
class GameObject;
class Rigidbody;

// One point of a solid contact, as seen by the receiver.
struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};   // points from the other collider towards the receiver's collider
  float separation = 0.0f;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What Component::OnCollisionEnter receives: the other side of a solid contact that has just begun.
// Every pointer is valid only during the callback; keep a Ref to hold on to an object.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other collider's body, or nullptr for a static one
  // Velocity of the other side minus the receiver's, before the contact was resolved.
  glm::vec3 relativeVelocity{0.0f};
  std::span<const ContactPoint> contacts;
};

}  // namespace rv
