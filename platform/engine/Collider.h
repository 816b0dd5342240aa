#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/PhysicsShape.h"

namespace rv {

class Physics;
class Rigidbody;
struct RaycastHit;

// Base of the box, sphere and capsule colliders and of the character mover. An enabled collider on
// an active object takes part in the world's Physics: solid ones block the mover, rigid bodies and
// ray probes; triggers report enter/stay/exit (see Physics). World-space shapes follow the
// object's position and lossy scale. Rotation is honoured only in quarter turns: a rotated box
// becomes the axis-aligned box around it and a capsule takes the world axis nearest to its own
// (the track is axis-aligned, so this is exact for our content).
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  glm::vec3 center{0.0f};  // in the object's local space

  // World-space box around the shape, from the current transform.
  Bounds bounds() const;
  // The world-space shape from the current transform.
  virtual PhysicsShape WorldShape() const = 0;
  // The nearest Rigidbody on this object or its ancestors, or nullptr.
  Rigidbody* attachedRigidbody() const;
  // Ray against this collider alone (ignores layers and isTrigger).
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance) const;

  // Creation order, process-wide; Physics orders everything it reports by it.
  std::uint64_t creationOrder() const { return creationOrder_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider(bool isMover = false);
  // The object's world pose in one walk up the hierarchy (the Transform getters walk it once
  // per value).
  struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 Apply(const glm::vec3& local) const { return position + rotation * (scale * local); }
    bool unrotated() const { return rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
  };
  // Kept until the object or one above it moves.
  const WorldPose& ComputeWorldPose() const;

 private:
  friend class Physics;

  std::uint64_t creationOrder_;
  bool isMover_;
  Physics* physics_ = nullptr;  // set while registered
  // Physics' cache of attachedRigidbody(), keyed by the ancestor chain and the bodies' version.
  Rigidbody* cachedBody_ = nullptr;
  std::uint64_t cachedChain_ = 0;
  std::uint64_t cachedBodiesVersion_ = ~std::uint64_t{0};
  mutable WorldPose keptPose_;
  mutable std::uint64_t keptPoseStamp_ = 0;  // the transform's world-matrix stamp it was made at
};

}  // namespace rv
