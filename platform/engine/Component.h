#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/ComponentCast.h"
#include "platform/engine/MessageArgs.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace rv {

class Collider;
struct Collision;
class GameObject;
class Transform;
class World;

// Per-frame hooks are opt-in: a component names the ones it wants in its constructor, and only
// those components are visited in that phase.
enum Hook : std::uint32_t {
  kNoHooks = 0,
  kUpdate = 1u << 0,
  kLateUpdate = 1u << 1,
  kFixedUpdate = 1u << 2,
};

// Base of all behaviour attached to a game object. Owned by its GameObject; destroyed with it or
// by World::Destroy(component) at the end of the frame. Main thread only.
//
// Lifecycle, in order:
//   Awake       once, when the component first sits on an object active in the hierarchy (inside
//               AddComponent / Instantiate after all fields are filled, or on later activation).
//   OnEnable    after Awake and whenever the component becomes enabled and active again.
//   Start       once, before the component's first Update, in the frame's start pass.
//   FixedUpdate every fixed step of game time (0.02 s), when opted in with kFixedUpdate.
//   Update      once per frame, in creation order, when opted in with kUpdate.
//   LateUpdate  once per frame after animators, when opted in with kLateUpdate.
//   OnDisable   when it becomes disabled or inactive, and before OnDestroy.
//   OnDestroy   once, at the end of the frame in which it or its object was destroyed (only when
//               Awake ran).
// An exception thrown by a hook is logged once with the object's name and the frame goes on.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Starts a routine owned by this component; it runs at once up to its first wait. It stops when
  // the component is destroyed or its object is deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Calls the handler registered under the method name; false when there is none.
  bool ReceiveMessage(std::string_view method, const MessageArg& arg);

  std::uint32_t hooks() const { return hooks_; }

  // This component as T (its own class, a base or an interface it implements), or nullptr: the
  // answer of dynamic_cast, which runs once per pair of concrete class and T; later queries cost
  // a table look-up.
  template <class T>
  T* As() {
    const std::vector<std::int32_t>& offsets = detail::castOffsets<T>;
    const std::int32_t offset =
        concreteType_ < offsets.size() ? offsets[concreteType_] : detail::kCastUnknown;
    if (offset == detail::kCastUnknown) return LearnCast<T>();
    if (offset == detail::kNotConvertible) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + offset);
  }

 protected:
  explicit Component(std::uint32_t hooks = kNoHooks) : hooks_(hooks) {}

  // Makes a method reachable by name (messages from native plug-ins, animation events).
  void RegisterMessage(std::string method, std::function<void(const MessageArg&)> handler);

 public:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics callbacks (fixed step): trigger enter/stay/exit and the start of a solid contact.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }

 private:
  friend class GameObject;
  friend class World;

  template <class T>
  T* LearnCast();

  GameObject* gameObject_ = nullptr;
  std::uint32_t hooks_;
  std::uint32_t failedHooks_ = 0;  // hooks whose failure has already been logged
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // whether OnEnable ran without a matching OnDisable
  bool pendingDestroy_ = false;
  bool waitingToStart_ = false;  // not started, set aside until it is active and enabled
  std::uint32_t concreteType_ = detail::kNoConcreteType;  // numbered on the first As<T>
  std::vector<std::pair<std::string, std::function<void(const MessageArg&)>>> messages_;
};

template <class T>
T* Component::LearnCast() {
  if (concreteType_ == detail::kNoConcreteType)
    concreteType_ = detail::ConcreteTypeNumber(typeid(*this));
  std::vector<std::int32_t>& offsets = detail::castOffsets<T>;
  if (concreteType_ >= offsets.size()) offsets.resize(concreteType_ + 1, detail::kCastUnknown);
  T* typed = dynamic_cast<T*>(this);
  offsets[concreteType_] = typed == nullptr
                               ? detail::kNotConvertible
                               : static_cast<std::int32_t>(reinterpret_cast<char*>(typed) -
                                                           reinterpret_cast<char*>(this));
  return typed;
}

}  // namespace rv
