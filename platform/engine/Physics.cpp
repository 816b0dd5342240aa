/*
 * Runs a world's fixed collision step and answers its ray, overlap and sweep queries. Both work
 * from an array of proxies, snapshots of the registered colliders kept in creation order and
 * rebuilt when marked stale. A step integrates bodies, finds pairs, resolves contacts and then
 * delivers callbacks, and each stage reads what the one before it left behind. Queries first bring
 * the proxies up to date, then narrow them by bounds along x and test the exact shapes. Callbacks
 * may remove colliders in mid-walk, so unregistering blanks pointers in the pair and proxy lists
 * and leaves the entries to be dropped later.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "platform/engine/Collider.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace rv {
namespace {

// Hook bits for "log this failure once" (Component::failedHooks_), clear of the per-frame hooks.
constexpr std::uint32_t kTriggerEnterBit = 1u << 20;
constexpr std::uint32_t kTriggerStayBit = 1u << 21;
constexpr std::uint32_t kTriggerExitBit = 1u << 22;
constexpr std::uint32_t kCollisionEnterBit = 1u << 23;

// Solid shapes this close count as touching, so a body resting on the ground stays in contact
// from step to step instead of entering again after every tiny bounce.
constexpr float kContactTolerance = 0.01f;
// Tangential velocity removed per unit of normal impulse (no bounce, so debris settles).
constexpr float kFriction = 0.4f;
// Colliders longer than this along x (a floor under the whole track, a death volume) are checked
// by every lookup instead of widening the x window of all the others.
constexpr float kWideCollider = 24.0f;

// Layers are used as bit positions in 32-bit masks, so a shift by a value outside 0..31 would be
// undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// Hashes the addresses of the transform and all its ancestors, in order, so that reparenting at
// any level shows up as a different value. AttachedBody uses it to tell whether its cached answer
// still fits.
std::uint64_t ChainSignature(const Transform& transform) {
  std::uint64_t signature = 1469598103934665603ull;
  for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
    signature = (signature ^ reinterpret_cast<std::uintptr_t>(t)) * 1099511628211ull;
  }
  return signature;
}

}  // namespace

// One mask per layer, each starting with kAllLayers, so pairs are filtered only after
// IgnoreLayerCollision clears bits.
Physics::Physics(World& world) : world_(&world) { collisionMask_.fill(kAllLayers); }

Physics::~Physics() {
  // Colliders and bodies outlive their world's systems only during teardown races; detach them.
  for (Collider* collider : colliders_) collider->physics_ = nullptr;
  for (Rigidbody* body : bodies_) body->physics_ = nullptr;
}

// Finds the world's physics system or creates it on first use. The world owns it, so callers keep
// only the reference.
Physics& Physics::Of(World& world) {
  if (Physics* existing = world.GetSystem<Physics>()) return *existing;
  return world.AddSystem(std::make_unique<Physics>(world));
}

// Keeps the layer table symmetric by writing both rows: for layers 3 and 5 it changes bit 5 of row
// 3 and bit 3 of row 5. The table is read when pairs are found, so a trigger pair already
// overlapping when its layers become ignored gets its exit callbacks in the next step.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Console::Error("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layerA) +
                   " and " + std::to_string(layerB));
    return;
  }
  const std::uint32_t bitA = 1u << layerA;
  const std::uint32_t bitB = 1u << layerB;
  if (ignore) {
    collisionMask_[layerA] &= ~bitB;
    collisionMask_[layerB] &= ~bitA;
  } else {
    collisionMask_[layerA] |= bitB;
    collisionMask_[layerB] |= bitA;
  }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
  // Layers outside 0..31 are reported as not ignored, without an error.
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return !LayersCollide(layerA, layerB);
}

std::uint32_t Physics::GetMask(std::initializer_list<std::string_view> layerNames,
                               const TypeRegistry& registry) {
  // Layers 2 and 5 give 4 | 32 = 36. A name whose layer is not in 0..31 adds nothing, so a list
  // with no usable name gives 0, a mask that no collider passes in a query.
  std::uint32_t mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = registry.FindLayer(name);
    if (ValidLayer(layer)) mask |= 1u << layer;
  }
  return mask;
}

std::uint32_t Physics::GetMask(std::initializer_list<std::string_view> layerNames) {
  return GetMask(layerNames, TypeRegistry::Global());
}

// ---- Registration -----------------------------------------------------------------------------

void Physics::Register(Collider& collider) {
  // Insertion keeps the list sorted by creation order, so a collider that is registered again
  // returns to its old place and a second registration is a no-op. Queries rely on this order to
  // break ties by index.
  const auto at = std::lower_bound(
      colliders_.begin(), colliders_.end(), &collider,
      [](const Collider* a, const Collider* b) { return a->creationOrder_ < b->creationOrder_; });
  if (at != colliders_.end() && *at == &collider) return;
  colliders_.insert(at, &collider);
  // A version that bodiesVersion_ does not hold in practice, so the next lookup with bodies
  // present searches the parent chain again.
  collider.cachedBodiesVersion_ = ~std::uint64_t{0};
  structureChanged_ = true;
}

// May run from inside a callback while pair lists are being walked. Only colliders_ shrinks here;
// the pair lists, contact begins and proxies keep their size, so indices held by a walk still
// point at the same entries.
void Physics::Unregister(Collider& collider) {
  std::erase(colliders_, &collider);
  for (auto* pairs : {&triggerPairs_, &triggerScratch_, &contactPairs_, &contactScratch_}) {
    ForgetCollider(*pairs, collider);
  }
  // The stored contact point still names the collider, but DeliverCollisions tests the pair before
  // it uses the point.
  for (ContactBegin& begin : contactBegins_) {
    if (begin.pair.a == &collider) begin.pair.a = nullptr;
    if (begin.pair.b == &collider) begin.pair.b = nullptr;
  }
  // The proxies keep their old indexing until the next refresh, so the slot is blanked instead of
  // removed.
  for (Proxy& proxy : proxies_) {
    if (proxy.collider == &collider) proxy.collider = nullptr;
  }
  collider.physics_ = nullptr;
  structureChanged_ = true;
}

void Physics::Register(Rigidbody& body) {
  const auto at = std::lower_bound(
      bodies_.begin(), bodies_.end(), &body,
      [](const Rigidbody* a, const Rigidbody* b) { return a->creationOrder_ < b->creationOrder_; });
  if (at != bodies_.end() && *at == &body) return;
  bodies_.insert(at, &body);
  // Invalidates every cached body lookup, since the new body may sit nearer to a collider than the
  // one it has cached.
  ++bodiesVersion_;
  structureChanged_ = true;
}

void Physics::Unregister(Rigidbody& body) {
  std::erase(bodies_, &body);
  // Callback delivery reads cachedBody_ directly, without the version check, so the pointer has to
  // be cleared here and not just outdated by the new version.
  for (Collider* collider : colliders_) {
    if (collider->cachedBody_ == &body) collider->cachedBody_ = nullptr;
  }
  for (Proxy& proxy : proxies_) {
    if (proxy.body == &body) proxy.body = nullptr;
  }
  body.physics_ = nullptr;
  ++bodiesVersion_;
  structureChanged_ = true;
}

// Blanks the matching side and leaves the pair in place with its copied creation orders.
void Physics::ForgetCollider(std::vector<Pair>& pairs, const Collider& collider) {
  for (Pair& pair : pairs) {
    if (pair.a == &collider) pair.a = nullptr;
    if (pair.b == &collider) pair.b = nullptr;
  }
}

// Erasing shifts the entries that follow, so call this only before or after a walk over the list.
void Physics::CompactPairs(std::vector<Pair>& pairs) {
  std::erase_if(pairs, [](const Pair& pair) { return pair.a == nullptr || pair.b == nullptr; });
}

// ---- Proxies ----------------------------------------------------------------------------------

Rigidbody* Physics::AttachedBody(Collider& collider) {
  // With no bodies registered there is nothing to find, so the hash is skipped and the cache left
  // as it is.
  if (bodies_.empty()) return nullptr;
  // The cached answer holds while both the parent chain and the set of bodies are unchanged.
  const std::uint64_t chain = ChainSignature(collider.transform());
  if (chain == collider.cachedChain_ && bodiesVersion_ == collider.cachedBodiesVersion_) {
    return collider.cachedBody_;
  }
  // The search starts at the collider's own object and climbs, so the nearest body wins: a body on
  // the parent is chosen before one on the grandparent. Finding none is cached too, which spares
  // static colliders the search in each refresh.
  Rigidbody* found = nullptr;
  for (const Transform* t = &collider.transform(); t != nullptr && found == nullptr;
       t = t->parent()) {
    for (Rigidbody* body : bodies_) {
      if (&body->gameObject() == &t->gameObject()) {
        found = body;
        break;
      }
    }
  }
  collider.cachedChain_ = chain;
  collider.cachedBodiesVersion_ = bodiesVersion_;
  collider.cachedBody_ = found;
  return found;
}

void Physics::FillProxy(Proxy& proxy, Collider& collider) {
  proxy.collider = &collider;
  proxy.body = AttachedBody(collider);
  proxy.shape = collider.WorldShape();
  proxy.bounds = proxy.shape.bounds();
  // Masking keeps the layer a valid index into the collision table; a layer of 33 would be treated
  // as 1.
  proxy.layer = collider.gameObject().layer() & 31;
  // A mover counts as solid even when its isTrigger is set.
  proxy.trigger = collider.isTrigger && !collider.isMover_;
  // Two separate strengths: a solid contact needs a simulated body on one side, while a trigger
  // pair is content with any body or a mover.
  proxy.simulated = proxy.body != nullptr && proxy.body->isSimulated();
  proxy.bodyOrMover = proxy.body != nullptr || collider.isMover_;
}

// Slot i always describes colliders_[i], so comparing proxy indices compares creation order.
// Inactive colliders keep their slot as an empty proxy with a null collider, which lookups skip.
void Physics::RefreshProxies() {
  const bool resized = proxies_.size() != colliders_.size();
  proxies_.resize(colliders_.size());
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider& collider = *colliders_[i];
    // A collider being destroyed is out at once; it leaves the list at the end of the frame.
    if (collider.isActiveAndEnabled()) {
      FillProxy(proxies_[i], collider);
    } else {
      proxies_[i] = Proxy{};
    }
  }
  // When the set of colliders changes, the order restarts as 0, 1, 2 and so on, because a
  // permutation of the old size would miss slots or point past the end. Otherwise last time's
  // order is kept as a nearly sorted start.
  if (resized || structureChanged_) {
    sweepOrder_.resize(proxies_.size());
    for (std::size_t i = 0; i < sweepOrder_.size(); ++i)
      sweepOrder_[i] = static_cast<std::uint32_t>(i);
  }
  structureChanged_ = false;
  posesStale_ = false;
  SortForLookup();
}

// Sorts the proxies by the low x edge of their bounds, then splits them into the lists that
// ForEachCandidate and FindPairs read. It must run after the proxies are filled.
void Physics::SortForLookup() {
  // Insertion sort: the order barely changes between refreshes.
  for (std::size_t i = 1; i < sweepOrder_.size(); ++i) {
    const std::uint32_t moving = sweepOrder_[i];
    const float key = proxies_[moving].bounds.min.x;
    std::size_t j = i;
    while (j > 0) {
      const std::uint32_t previous = sweepOrder_[j - 1];
      const float previousKey = proxies_[previous].bounds.min.x;
      // Equal edges are ordered by index, so the result does not depend on the previous order.
      if (previousKey < key || (previousKey == key && previous < moving)) break;
      sweepOrder_[j] = previous;
      --j;
    }
    sweepOrder_[j] = moving;
  }
  settled_.clear();
  alwaysChecked_.clear();
  initiators_.clear();
  maxSettledWidth_ = 0.0f;
  for (std::uint32_t index : sweepOrder_) {
    const Proxy& proxy = proxies_[index];
    if (proxy.collider == nullptr) continue;
    const float width = proxy.bounds.max.x - proxy.bounds.min.x;
    // Simulated bodies and movers change their bounds between sorts, which would break the binary
    // search over settled_, so they are kept out of it. The negated comparison also sends a NaN
    // width here, away from maxSettledWidth_.
    if (proxy.simulated || proxy.collider->isMover_ || !(width <= kWideCollider)) {
      alwaysChecked_.push_back(index);
    } else {
      settled_.push_back(index);
      maxSettledWidth_ = std::max(maxSettledWidth_, width);
    }
  }
  // Walks the proxies by index, not in sweep order, so initiators_ is in creation order.
  for (std::uint32_t i = 0; i < proxies_.size(); ++i) {
    if (proxies_[i].collider != nullptr && proxies_[i].bodyOrMover) initiators_.push_back(i);
  }
}

// Visits the active proxies whose bounds meet the box: first the always-checked ones, then a
// window of the sorted ones. The visits are therefore not in creation order, and callers that need
// it sort the indices or break ties by index.
template <class Visit>
void Physics::ForEachCandidate(const Bounds& box, const Visit& visit) const {
  for (std::uint32_t index : alwaysChecked_) {
    if (proxies_[index].collider != nullptr && proxies_[index].bounds.Intersects(box)) visit(index);
  }
  // No settled collider is wider than maxSettledWidth_, so one that starts further left than this
  // cannot reach the box. With a box from x = 10 and a greatest width of 4 the window opens at 6;
  // a collider starting at 5.9 ends by 9.9.
  const float from = box.min.x - maxSettledWidth_;
  auto it = std::lower_bound(
      settled_.begin(), settled_.end(), from,
      [&](std::uint32_t index, float x) { return proxies_[index].bounds.min.x < x; });
  for (; it != settled_.end() && proxies_[*it].bounds.min.x <= box.max.x; ++it) {
    if (proxies_[*it].collider != nullptr && proxies_[*it].bounds.Intersects(box)) visit(*it);
  }
}

void Physics::EnsureProxies() {
  if (structureChanged_ || posesStale_) RefreshProxies();
}

// Refills the proxies of a body that has just moved, so that later pairs in the same step test its
// new position. The sweep order is left alone, as simulated bodies are not looked up through it.
void Physics::RefreshBodyProxies(const Rigidbody& body) {
  for (Proxy& proxy : proxies_) {
    if (proxy.body == &body && proxy.collider != nullptr) FillProxy(proxy, *proxy.collider);
  }
}

void Physics::OnMoverMoved(const Collider& mover) {
  // A mover is in the always-checked list, so otherwise refilling its own proxy is enough and no
  // new sort is needed.
  if (structureChanged_ || posesStale_) return;  // the next refresh sees it anyway
  for (Proxy& proxy : proxies_) {
    if (proxy.collider == &mover) FillProxy(proxy, *proxy.collider);
  }
}

// ---- The fixed step ---------------------------------------------------------------------------

void Physics::FixedStep(World& world, float dt) {
  (void)world;
  posesStale_ = true;  // FixedUpdate may have moved anything
  EnsureProxies();
  IntegrateBodies(dt);
  // Pairs are found after bodies have moved but before contacts push them apart, so trigger
  // overlaps reflect the integrated positions. Callbacks come last and see the resolved ones.
  FindPairs();
  ResolveContacts();
  DeliverTriggers();
  DeliverCollisions();
}

void Physics::IntegrateBodies(float dt) {
  for (Rigidbody* body : bodies_) {
    // Acceleration requested while a body is not simulated is discarded, so it does not build up
    // and act all at once later.
    if (!body->isSimulated()) {
      body->pendingAcceleration_ = glm::vec3(0.0f);
      body->pendingAngularAcceleration_ = glm::vec3(0.0f);
      continue;
    }
    glm::vec3 acceleration = body->pendingAcceleration_;
    if (body->useGravity) acceleration += gravity;
    // Velocity is updated first and the position then uses the new velocity.
    body->velocity += acceleration * dt;
    // Drag 2 with a step of 0.02 keeps 0.96 of the velocity. The clamp matters once drag * dt
    // exceeds 1: drag 60 would give -0.2 and turn the body around, so it stops instead.
    body->velocity *= std::max(0.0f, 1.0f - body->drag * dt);
    body->angularVelocity += body->pendingAngularAcceleration_ * dt;
    body->angularVelocity *= std::max(0.0f, 1.0f - body->angularDrag * dt);
    body->pendingAcceleration_ = glm::vec3(0.0f);
    body->pendingAngularAcceleration_ = glm::vec3(0.0f);
    // Bits 1 to 3 freeze position along x, y and z, bits 4 to 6 rotation; for y that is 1 << 2 and
    // 1 << 5. This comes after the accelerations so that gravity cannot move a frozen axis.
    const RigidbodyConstraints frozen = body->constraints;
    for (int axis = 0; axis < 3; ++axis) {
      if (HasAny(frozen, static_cast<RigidbodyConstraints>(1u << (1 + axis))))
        body->velocity[axis] = 0.0f;
      if (HasAny(frozen, static_cast<RigidbodyConstraints>(1u << (4 + axis)))) {
        body->angularVelocity[axis] = 0.0f;
      }
    }
    Transform& transform = body->transform();
    const float spin = glm::length(body->angularVelocity);
    if (spin > 0.0f) {
      // The length of the angular velocity is the turning speed in radians per second and its
      // direction is the axis. Multiplying on the left turns the body about world axes.
      const glm::quat turn = glm::angleAxis(spin * dt, body->angularVelocity / spin);
      transform.SetRotation(turn * transform.rotation());
    }
    const glm::vec3 delta = body->velocity * dt;
    if (delta != glm::vec3(0.0f)) transform.SetPosition(transform.position() + delta);
    if (spin > 0.0f || delta != glm::vec3(0.0f)) RefreshBodyProxies(*body);
  }
}

void Physics::FindPairs() {
  triggerScratch_.clear();
  contactScratch_.clear();
  // Only pairs with a body or a mover on one side can matter; each such proxy looks up its
  // neighbours, and a pair of two of them is taken from the one with the lower index.
  for (std::uint32_t self : initiators_) {
    // The box grows by the contact tolerance so that solid shapes slightly apart still reach the
    // exact test.
    Bounds box = proxies_[self].bounds;
    box.min -= glm::vec3(kContactTolerance);
    box.max += glm::vec3(kContactTolerance);
    ForEachCandidate(box, [&](std::uint32_t other) {
      // If 2 and 7 are both initiators, the pair is taken from 2 and skipped from 7. A plain
      // collider 4 met by 7 is kept, since 4 never looks for neighbours itself.
      if (other == self || (proxies_[other].bodyOrMover && other < self)) return;
      ConsiderPair(self, other);
    });
  }
  // Trigger delivery merges these lists and contact resolution searches last step's with a binary
  // search, so both need them sorted.
  std::sort(triggerScratch_.begin(), triggerScratch_.end());
  std::sort(contactScratch_.begin(), contactScratch_.end());
}

void Physics::ConsiderPair(std::size_t indexA, std::size_t indexB) {
  const Proxy* a = &proxies_[indexA];
  const Proxy* b = &proxies_[indexB];
  const bool trigger = a->trigger || b->trigger;
  // A mover against a static wall makes no solid contact here, because neither side is simulated.
  // The same mover inside a trigger does make a pair.
  if (trigger ? !(a->bodyOrMover || b->bodyOrMover) : !(a->simulated || b->simulated)) return;
  // Colliders that share a body are parts of one rigid object and do not meet each other.
  if (a->body != nullptr && a->body == b->body) return;
  if (!LayersCollide(a->layer, b->layer)) return;
  ShapeContact contact;
  // Solid shapes count as touching up to the tolerance apart, while triggers need a real overlap.
  if (!ShapeContactOf(a->shape, b->shape, trigger ? 0.0f : kContactTolerance, contact)) return;
  if (trigger && contact.depth <= 0.0f) return;
  // Puts the older collider first so that the same two colliders give the same pair in each step.
  // The indices are swapped as well, to keep proxyA with a.
  if (a->collider->creationOrder_ > b->collider->creationOrder_) {
    std::swap(a, b);
    std::swap(indexA, indexB);
  }
  Pair pair{a->collider,
            b->collider,
            a->collider->creationOrder_,
            b->collider->creationOrder_,
            static_cast<std::uint32_t>(indexA),
            static_cast<std::uint32_t>(indexB)};
  (trigger ? triggerScratch_ : contactScratch_).push_back(pair);
}

void Physics::ResolveContacts() {
  contactBegins_.clear();
  CompactPairs(contactPairs_);  // a collider that left and came back begins a new contact
  for (const Pair& pair : contactScratch_) {
    const Proxy& a = proxies_[pair.proxyA];
    const Proxy& b = proxies_[pair.proxyB];
    ShapeContact contact;
    // Measured afresh, because resolving an earlier pair may have moved one of these bodies since
    // FindPairs.
    if (!ShapeContactOf(a.shape, b.shape, kContactTolerance, contact)) continue;
    Rigidbody* bodyA = a.simulated ? a.body : nullptr;
    Rigidbody* bodyB = b.simulated ? b.body : nullptr;
    // An inverse mass of zero makes a side immovable: one without a simulated body, or with a mass
    // that is not positive.
    const float inverseA = bodyA != nullptr && bodyA->mass > 0.0f ? 1.0f / bodyA->mass : 0.0f;
    const float inverseB = bodyB != nullptr && bodyB->mass > 0.0f ? 1.0f / bodyB->mass : 0.0f;
    const float inverseSum = inverseA + inverseB;
    const glm::vec3 velocityA = bodyA != nullptr ? bodyA->velocity : glm::vec3(0.0f);
    const glm::vec3 velocityB = bodyB != nullptr ? bodyB->velocity : glm::vec3(0.0f);
    // A pair not in last step's list is a new contact. It is recorded before the response below
    // changes the velocities, so the callback reports the speed at impact, and before the mass
    // check, so two immovable sides still report it.
    if (!std::binary_search(contactPairs_.begin(), contactPairs_.end(), pair)) {
      ContactPoint point{contact.point, contact.normal, -contact.depth, pair.a, pair.b};
      contactBegins_.push_back({pair, point, velocityB - velocityA});
    }
    // Neither side can move, and the shares below would divide by zero.
    if (inverseSum <= 0.0f) continue;
    const glm::vec3 n = contact.normal;
    // The overlap is split by inverse mass. With masses 1 and 3 and a depth of 0.04, A moves 0.03
    // along the normal and B 0.01 against it. Shapes that are merely within tolerance are not
    // moved.
    if (contact.depth > 0.0f) {
      if (bodyA != nullptr)
        bodyA->transform().SetPosition(bodyA->transform().position() +
                                       n * (contact.depth * inverseA / inverseSum));
      if (bodyB != nullptr)
        bodyB->transform().SetPosition(bodyB->transform().position() -
                                       n * (contact.depth * inverseB / inverseSum));
    }
    const glm::vec3 relative = velocityA - velocityB;
    const float approach = glm::dot(relative, n);
    // The normal points from B towards A, so a negative value means the two are closing in.
    // Separating bodies are left alone.
    if (approach < 0.0f) {
      // Just enough to cancel the closing speed: a body of mass 1 landing at speed 5 on something
      // static gets an impulse of 5 and keeps no normal velocity.
      const float impulse = -approach / inverseSum;
      glm::vec3 change = n * impulse;
      const glm::vec3 tangent = relative - approach * n;
      const float slide = glm::length(tangent);
      // Friction stops the slide or removes as much as its limit allows. With that impulse of 5
      // the limit is 0.4 * 5 = 2, so for mass 1 a slide of 1 ends and one of 3 drops to 1. The
      // threshold avoids dividing by a length near zero.
      if (slide > 1e-6f)
        change -= tangent / slide * std::min(slide / inverseSum, kFriction * impulse);
      if (bodyA != nullptr) bodyA->velocity += change * inverseA;
      if (bodyB != nullptr) bodyB->velocity -= change * inverseB;
    }
    if (bodyA != nullptr) RefreshBodyProxies(*bodyA);
    if (bodyB != nullptr) RefreshBodyProxies(*bodyB);
  }
  // This step's contacts become the list against which the next step recognises new ones.
  contactPairs_.swap(contactScratch_);
}

// ---- Callbacks --------------------------------------------------------------------------------

bool Physics::IsPairAlive(const Pair& pair) const {
  return pair.a != nullptr && pair.b != nullptr && pair.a->isActiveAndEnabled() &&
         pair.b->isActiveAndEnabled();
}

// Calls the hook on the active components of the collider's own object and, if its body sits on
// another object, on that one too, so a script beside the body hears about child colliders.
// Returns false as soon as a callback ends the pair, and callers then skip the rest.
template <class Call>
bool Physics::DeliverToObjects(const Pair& pair, bool toA, std::uint32_t hookBit,
                               const char* hookName, const Call& call) {
  Collider& receiver = toA ? *pair.a : *pair.b;
  GameObject* objects[2] = {&receiver.gameObject(), nullptr};
  if (receiver.cachedBody_ != nullptr && &receiver.cachedBody_->gameObject() != objects[0]) {
    objects[1] = &receiver.cachedBody_->gameObject();
  }
  for (GameObject* object : objects) {
    if (object == nullptr) continue;
    // Index loop: a callback may add components. Objects are never freed while their collider
    // is still in the pair, which is checked after every call.
    for (std::size_t i = 0; i < object->components().size(); ++i) {
      Component& component = *object->components()[i];
      if (!component.isActiveAndEnabled()) continue;
      Collider& other = toA ? *pair.b : *pair.a;
      world_->SafeCall(component, hookBit, hookName, [&] { call(component, other); });
      if (!IsPairAlive(pair)) return false;
    }
  }
  return true;
}

bool Physics::DeliverTrigger(const Pair& pair, bool toA, TriggerCall call) {
  if (!IsPairAlive(pair)) return false;
  switch (call) {
    case TriggerCall::Enter:
      return DeliverToObjects(pair, toA, kTriggerEnterBit, "OnTriggerEnter",
                              [](Component& c, Collider& other) { c.OnTriggerEnter(other); });
    case TriggerCall::Stay:
      return DeliverToObjects(pair, toA, kTriggerStayBit, "OnTriggerStay",
                              [](Component& c, Collider& other) { c.OnTriggerStay(other); });
    case TriggerCall::Exit:
      return DeliverToObjects(pair, toA, kTriggerExitBit, "OnTriggerExit",
                              [](Component& c, Collider& other) { c.OnTriggerExit(other); });
  }
  return false;
}

void Physics::DeliverTriggers() {
  // Walk last step's pairs and this step's together, both ordered by creation. Callbacks may
  // enable, disable or destroy colliders: the lists are only ever nulled meanwhile.
  CompactPairs(triggerPairs_);  // a collider that left and came back enters again
  std::size_t before = 0;
  std::size_t now = 0;
  while (before < triggerPairs_.size() || now < triggerScratch_.size()) {
    // Takes the smaller head of the two sorted lists. If last step had 1-4 and 2-5 and this step
    // has 2-5 and 3-6, then 1-4 exits, 2-5 stays, and 3-6 enters. When neither flag is set, the
    // heads are the same pair.
    const bool takeBefore =
        now >= triggerScratch_.size() ||
        (before < triggerPairs_.size() && triggerPairs_[before] < triggerScratch_[now]);
    const bool takeNow =
        before >= triggerPairs_.size() ||
        (now < triggerScratch_.size() && triggerScratch_[now] < triggerPairs_[before]);
    if (takeBefore) {
      const Pair& pair = triggerPairs_[before++];
      // Apart now: exit, unless a side was disabled or destroyed (then silently dropped).
      if (DeliverTrigger(pair, true, TriggerCall::Exit))
        DeliverTrigger(pair, false, TriggerCall::Exit);
      continue;
    }
    const Pair& pair = triggerScratch_[now++];
    if (takeNow) {
      // A new pair gets its enter callbacks on both sides and then its first stay in the same
      // step, unless a callback ends it.
      if (!DeliverTrigger(pair, true, TriggerCall::Enter)) continue;
      if (!DeliverTrigger(pair, false, TriggerCall::Enter)) continue;
    } else {
      // The pair is in both lists, so last step's copy is passed over as well.
      ++before;
    }
    if (DeliverTrigger(pair, true, TriggerCall::Stay))
      DeliverTrigger(pair, false, TriggerCall::Stay);
  }
  // This step's pairs become the history for the next one, without those that callbacks blanked on
  // the way.
  triggerPairs_.swap(triggerScratch_);
  CompactPairs(triggerPairs_);
  triggerScratch_.clear();
}

void Physics::DeliverCollisions() {
  for (std::size_t i = 0; i < contactBegins_.size(); ++i) {
    for (bool toA : {true, false}) {
      const ContactBegin& begin = contactBegins_[i];
      // Checked again for each side, since the callbacks for A may have ended the pair before B is
      // told.
      if (!IsPairAlive(begin.pair)) break;
      Collider& other = toA ? *begin.pair.b : *begin.pair.a;
      ContactPoint point = begin.pointForA;
      Collision collision;
      collision.collider = &other;
      collision.gameObject = &other.gameObject();
      collision.rigidbody = other.cachedBody_;
      // The stored velocity is B's as seen from A, so it is negated for B. With the normal flipped
      // too, each receiver gets the other's motion relative to itself and a normal pointing
      // towards itself.
      collision.relativeVelocity = toA ? begin.relativeVelocityForA : -begin.relativeVelocityForA;
      if (!toA) {
        point.normal = -point.normal;
        std::swap(point.thisCollider, point.otherCollider);
      }
      // The span refers to a local variable, so a handler that wants the contact after it returns
      // must copy it.
      collision.contacts = std::span<const ContactPoint>(&point, 1);
      if (!DeliverToObjects(begin.pair, toA, kCollisionEnterBit, "OnCollisionEnter",
                            [&](Component& c, Collider&) { c.OnCollisionEnter(collision); })) {
        break;
      }
    }
  }
  contactBegins_.clear();
  CompactPairs(contactPairs_);
}

// ---- Queries ----------------------------------------------------------------------------------

namespace {

Bounds RayBounds(const glm::vec3& origin, const glm::vec3& unit, float maxDistance) {
  // Infinity times a zero direction component would be NaN, so an unlimited ray along an axis is
  // cut to a huge finite length for its bounds.
  const glm::vec3 end = origin + unit * std::min(maxDistance, 1e30f);
  return {glm::min(origin, end), glm::max(origin, end)};
}

}  // namespace

// Reads the active state, layer and trigger flag from the collider and not from the proxy, so
// changes since the last refresh count at once. Movers pass even when triggers are left out.
bool Physics::QueryAccepts(const Proxy& proxy, std::uint32_t layerMask,
                           QueryTriggers triggers) const {
  const Collider* collider = proxy.collider;
  if (collider == nullptr || !collider->isActiveAndEnabled()) return false;
  if (((layerMask >> (collider->gameObject().layer() & 31)) & 1u) == 0) return false;
  return triggers == QueryTriggers::Collide || !collider->isTrigger || collider->isMover_;
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, std::uint32_t layerMask,
                                           QueryTriggers triggers) {
  const float length = glm::length(direction);
  // The negated test turns away a NaN distance along with negative ones. The direction may have
  // any length but zero.
  if (length <= 0.0f || !(maxDistance >= 0.0f)) return std::nullopt;
  const glm::vec3 unit = direction / length;
  EnsureProxies();
  std::optional<RaycastHit> best;
  std::uint32_t bestIndex = 0;
  ForEachCandidate(RayBounds(origin, unit, maxDistance), [&](std::uint32_t index) {
    const Proxy& proxy = proxies_[index];
    if (!QueryAccepts(proxy, layerMask, triggers)) return;
    float distance = 0.0f;
    glm::vec3 normal(0.0f);
    // The best hit so far becomes the limit for the next shape.
    if (!RayShape(origin, unit, best ? best->distance : maxDistance, proxy.shape, distance, normal))
      return;
    // Candidates do not arrive in creation order, so at equal distance the lower index wins
    // explicitly, which keeps the answer the same however the sweep order falls.
    if (best && (distance > best->distance || (distance == best->distance && index > bestIndex)))
      return;
    best = RaycastHit{origin + unit * distance, normal, distance, proxy.collider};
    bestIndex = index;
  });
  return best;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  const float length = glm::length(direction);
  if (length <= 0.0f || !(maxDistance >= 0.0f)) return hits;
  const glm::vec3 unit = direction / length;
  EnsureProxies();
  // found_ is a buffer shared by several queries, so none of them may start while another is still
  // reading it.
  found_.clear();
  ForEachCandidate(RayBounds(origin, unit, maxDistance),
                   [&](std::uint32_t index) { found_.push_back(index); });
  std::sort(found_.begin(), found_.end());  // creation order breaks distance ties
  for (std::uint32_t index : found_) {
    const Proxy& proxy = proxies_[index];
    if (!QueryAccepts(proxy, layerMask, triggers)) continue;
    float distance = 0.0f;
    glm::vec3 normal(0.0f);
    if (!RayShape(origin, unit, maxDistance, proxy.shape, distance, normal)) continue;
    hits.push_back({origin + unit * distance, normal, distance, proxy.collider});
  }
  // Must be stable, or hits at equal distance would lose the creation order set up above.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

// Replaces the contents of out with the overlapping colliders in creation order. Shapes that only
// touch, with no depth, are left out.
void Physics::OverlapShapeInto(const PhysicsShape& shape, std::uint32_t layerMask,
                               QueryTriggers triggers, std::vector<Collider*>& out) {
  out.clear();
  EnsureProxies();
  found_.clear();
  ForEachCandidate(shape.bounds(), [&](std::uint32_t index) { found_.push_back(index); });
  std::sort(found_.begin(), found_.end());
  for (std::uint32_t index : found_) {
    const Proxy& proxy = proxies_[index];
    if (!QueryAccepts(proxy, layerMask, triggers)) continue;
    ShapeContact contact;
    if (ShapeContactOf(shape, proxy.shape, 0.0f, contact) && contact.depth > 0.0f)
      out.push_back(proxy.collider);
  }
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              std::uint32_t layerMask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  // A sphere is a box shrunk to its centre and rounded by the radius; a negative radius is treated
  // as zero.
  OverlapShapeInto({center, center, std::max(radius, 0.0f)}, layerMask, triggers, out);
  return out;
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           std::uint32_t layerMask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  // A negative half extent would swap the low and high corners of the box.
  const glm::vec3 half = glm::abs(halfExtents);
  OverlapShapeInto({center - half, center + half, 0.0f}, layerMask, triggers, out);
  return out;
}

// ---- The mover's queries ----------------------------------------------------------------------

const Physics::Proxy* Physics::MoverTarget(const Collider& mover, std::size_t index,
                                           int layer) const {
  // Picks what can block a mover: active, solid colliders on a colliding layer, but not the mover
  // itself or anything parented below it, such as a carried object. The pointer leads into
  // proxies_ and is good only until the next refresh.
  const Proxy& proxy = proxies_[index];
  const Collider* collider = proxy.collider;
  if (collider == nullptr || collider == &mover || !collider->isActiveAndEnabled()) return nullptr;
  if (collider->isTrigger && !collider->isMover_) return nullptr;
  if (!LayersCollide(layer & 31, collider->gameObject().layer() & 31)) return nullptr;
  if (collider->transform().IsChildOf(mover.transform())) return nullptr;
  return &proxy;
}

// Finds the first collider that blocks the shape along the motion. The returned distance is
// measured along it, from 0 to its length.
std::optional<Physics::SweepHit> Physics::SweepShape(const Collider& mover,
                                                     const PhysicsShape& shape,
                                                     const glm::vec3& motion, int layer) {
  const float length = glm::length(motion);
  if (length <= 0.0f) return std::nullopt;
  const glm::vec3 direction = motion / length;
  EnsureProxies();
  Bounds swept = shape.bounds();
  const Bounds end = shape.Translated(motion).bounds();
  // The search box covers both the start and the end of the move, and so everything in between.
  swept.min = glm::min(swept.min, end.min);
  swept.max = glm::max(swept.max, end.max);
  const glm::vec3 origin = shape.coreCenter();
  std::optional<SweepHit> best;
  std::uint32_t bestIndex = 0;
  ForEachCandidate(swept, [&](std::uint32_t index) {
    const Proxy* target = MoverTarget(mover, index, layer);
    if (target == nullptr) return;
    float distance = 0.0f;
    glm::vec3 normal(0.0f);
    const float limit = best ? best->distance : length;
    // Growing the target by the moving shape lets a ray from the shape's centre stand for the
    // whole sweep. A sphere of radius 0.5 starting at x = 0 towards a wall at x = 3 meets the
    // grown wall at 2.5, the distance it can travel.
    if (!RayShape(origin, direction, limit, MinkowskiSum(target->shape, shape), distance, normal))
      return;
    // Without this a shape resting against a wall could not slide along it or move away.
    if (glm::dot(normal, direction) >= 0.0f) return;  // leaving or grazing: no block
    if (best && (distance > best->distance || (distance == best->distance && index > bestIndex)))
      return;
    best = SweepHit{distance, normal, target->collider};
    bestIndex = index;
  });
  return best;
}

// Returns the offset that moves the shape out of the solids around it, or zero if it overlaps
// none. It only computes: moving the mover is left to the caller.
glm::vec3 Physics::Depenetrate(const Collider& mover, const PhysicsShape& shape, int layer,
                               float gap) {
  EnsureProxies();
  found_.clear();
  ForEachCandidate(shape.bounds(), [&](std::uint32_t index) { found_.push_back(index); });
  std::sort(found_.begin(), found_.end());
  glm::vec3 total(0.0f);
  PhysicsShape current = shape;
  for (std::uint32_t index : found_) {
    const Proxy* target = MoverTarget(mover, index, layer);
    if (target == nullptr) continue;
    ShapeContact contact;
    if (!ShapeContactOf(current, target->shape, 0.0f, contact) || contact.depth <= 0.0f) continue;
    // A depth of 0.1 and a gap of 0.01 give a push of 0.11, which leaves a small clearance. Later
    // colliders are tested from the pushed position, so one already cleared by an earlier push
    // adds nothing.
    const glm::vec3 push = contact.normal * (contact.depth + gap);
    current = current.Translated(push);
    total += push;
  }
  return total;
}

bool Physics::OverlapsSolid(const Collider& mover, const PhysicsShape& shape, int layer) {
  EnsureProxies();
  bool overlaps = false;
  ForEachCandidate(shape.bounds(), [&](std::uint32_t index) {
    // The candidate walk cannot be stopped early, so after the first overlap the remaining visits
    // return at once and leave the result true.
    const Proxy* target = overlaps ? nullptr : MoverTarget(mover, index, layer);
    if (target == nullptr) return;
    ShapeContact contact;
    overlaps = ShapeContactOf(shape, target->shape, 0.0f, contact) && contact.depth > 0.0f;
  });
  return overlaps;
}

}  // namespace rv
