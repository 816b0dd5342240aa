#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Collision.h"
#include "platform/engine/PhysicsShape.h"
#include "platform/engine/WorldSystem.h"

namespace rv {

class Collider;
class Rigidbody;
class TypeRegistry;

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
};

// The world's physics: colliders, rigid bodies, the layer matrix and the queries. Created on first
// use by Physics::Of and owned by the World. Main thread only.
//
// Each fixed step (after every FixedUpdate; none while the time scale is 0):
//   1. simulated bodies integrate (gravity, drag, forces, velocity, angular velocity);
//   2. bodies are pushed out of the solid colliders they overlap (one impulse pass, no bounce);
//   3. trigger callbacks: for each overlapping (trigger, other enabled collider) pair whose layers
//      collide and where one side has a Rigidbody or is a CharacterController: OnTriggerEnter on
//      the first step, OnTriggerStay on every step including that one, OnTriggerExit on the first
//      step apart. A pair whose collider is disabled, deactivated or destroyed is dropped with no
//      callback at all;
//   4. OnCollisionEnter for each solid contact that began this step (one side simulated).
// Callbacks go to the enabled components of both colliders' objects, and to the object of a
// collider's Rigidbody when that is another object, with the other collider. Pairs are reported
// in creation order of their colliders, so the same scene gives the same calls in the same order.
// An exception from a callback is logged once per component and callback kind; the step goes on.
//
// Queries (Raycast, Overlap*, CharacterController::Move) see collider poses as of the last fixed
// step, plus every collider enabled, disabled or destroyed since (any such change refreshes all
// poses at the next query). After moving a collider by hand, call SyncTransforms before a query
// that must see it. A mover's own capsule, and each mover after its Move, is always current.
class Physics final : public WorldSystem {
 public:
  explicit Physics(World& world);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The world's physics, created and added to the world on first use.
  static Physics& Of(World& world);

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  // Layer matrix (layers 0..31; symmetric). Every pair collides until told otherwise.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Mask of the named layers (names registered in the TypeRegistry); unknown names add nothing.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> layerNames,
                               const TypeRegistry& registry);
  static std::uint32_t GetMask(std::initializer_list<std::string_view> layerNames);

  // Nearest hit along the ray (direction need not be unit length) among enabled colliders whose
  // layer is in `layerMask`. Rays starting inside a collider do not hit it. Cost: the colliders
  // near the ray by x (all of them for an endless ray).
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Ignore);
  // Every hit along the ray, nearest first (ties in creation order).
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     std::uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
  // Colliders overlapping the sphere or the axis-aligned box, in creation order. Triggers are
  // included unless told otherwise. The *Into forms reuse `out` (cleared first).
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                       std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                    std::uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide);
  void OverlapShapeInto(const PhysicsShape& shape, std::uint32_t layerMask, QueryTriggers triggers,
                        std::vector<Collider*>& out);
  // Makes the queries see every collider where its transform is now.
  void SyncTransforms() { posesStale_ = true; }

  // Enabled colliders in creation order.
  const std::vector<Collider*>& colliders() const { return colliders_; }

  // WorldSystem hook.
  void FixedStep(World& world, float dt) override;

  // Engine-internal: colliders and bodies register while enabled on an active object.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);

  // Engine-internal, for CharacterController::Move: the nearest approaching solid hit of
  // `mover`'s shape swept by `motion`, against colliders that collide with `layer`.
  struct SweepHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
    const Collider* collider = nullptr;
  };
  std::optional<SweepHit> SweepShape(const Collider& mover, const PhysicsShape& shape,
                                     const glm::vec3& motion, int layer);
  // Moves `shape` out of the solid colliders it overlaps; returns the displacement applied.
  // Each push leaves `gap` between the shapes.
  glm::vec3 Depenetrate(const Collider& mover, const PhysicsShape& shape, int layer, float gap);
  // Whether `shape` overlaps any solid collider that collides with `layer`.
  bool OverlapsSolid(const Collider& mover, const PhysicsShape& shape, int layer);
  // Tells the cache that the mover's own shape changed.
  void OnMoverMoved(const Collider& mover);

 private:
  // A registered collider's shape and flags for one step or frame.
  struct Proxy {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;  // the attached body, if any
    PhysicsShape shape;
    Bounds bounds;
    int layer = 0;
    bool trigger = false;
    bool simulated = false;    // attached to a simulated body
    bool bodyOrMover = false;  // has a body or is a CharacterController
  };
  // Two overlapping colliders, the one created first in `a`. A side is set to nullptr when its
  // collider leaves the physics, so no list ever holds a dangling pointer.
  struct Pair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::uint64_t keyA = 0;
    std::uint64_t keyB = 0;
    std::uint32_t proxyA = 0;  // proxy indices, valid during the step that found the pair
    std::uint32_t proxyB = 0;
    bool operator<(const Pair& other) const {
      return keyA != other.keyA ? keyA < other.keyA : keyB < other.keyB;
    }
    bool SameKey(const Pair& other) const { return keyA == other.keyA && keyB == other.keyB; }
  };
  struct ContactBegin {
    Pair pair;
    ContactPoint pointForA;  // normal towards a
    glm::vec3 relativeVelocityForA{0.0f};
  };
  enum class TriggerCall { Enter, Stay, Exit };

  bool LayersCollide(int a, int b) const {
    return ((collisionMask_[a & 31] >> (b & 31)) & 1u) != 0;
  }
  void RefreshProxies();
  void EnsureProxies();
  void FillProxy(Proxy& proxy, Collider& collider);
  void IntegrateBodies(float dt);
  void FindPairs();
  void ResolveContacts();
  void DeliverTriggers();
  void DeliverCollisions();
  void ConsiderPair(std::size_t a, std::size_t b);
  void SortForLookup();
  // Calls visit(index) for every live proxy whose bounds intersect `box`, in no fixed order.
  template <class Visit>
  void ForEachCandidate(const Bounds& box, const Visit& visit) const;
  bool IsPairAlive(const Pair& pair) const;
  bool DeliverTrigger(const Pair& pair, bool toA, TriggerCall call);
  template <class Call>
  bool DeliverToObjects(const Pair& pair, bool toA, std::uint32_t hookBit, const char* hookName,
                        const Call& call);
  void RefreshBodyProxies(const Rigidbody& body);
  Rigidbody* AttachedBody(Collider& collider);
  bool QueryAccepts(const Proxy& proxy, std::uint32_t layerMask, QueryTriggers triggers) const;
  const Proxy* MoverTarget(const Collider& mover, std::size_t index, int layer) const;
  static void ForgetCollider(std::vector<Pair>& pairs, const Collider& collider);
  static void CompactPairs(std::vector<Pair>& pairs);

  World* world_;
  std::array<std::uint32_t, 32> collisionMask_;
  std::vector<Collider*> colliders_;  // creation order
  std::vector<Rigidbody*> bodies_;    // creation order
  std::uint64_t bodiesVersion_ = 0;

  std::vector<Proxy> proxies_;             // parallel to colliders_ while fresh
  std::vector<std::uint32_t> sweepOrder_;  // every proxy index, by bounds.min.x
  // Lookup by x: colliders that stay put between refreshes, sorted by bounds.min.x and no wider
  // than maxSettledWidth_; the rest (wide ones, movers, simulated bodies) are always checked.
  std::vector<std::uint32_t> settled_;
  std::vector<std::uint32_t> alwaysChecked_;
  std::vector<std::uint32_t> initiators_;  // proxies with a body or a mover, by index
  std::vector<std::uint32_t> found_;
  float maxSettledWidth_ = 0.0f;
  bool structureChanged_ = true;
  bool posesStale_ = true;

  std::vector<Pair> triggerPairs_;    // overlapping last step, by key
  std::vector<Pair> triggerScratch_;  // this step's, by key
  std::vector<Pair> contactPairs_;    // touching last step, by key
  std::vector<Pair> contactScratch_;
  std::vector<ContactBegin> contactBegins_;
};

}  // namespace rv
