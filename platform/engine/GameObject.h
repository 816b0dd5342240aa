#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MessageArgs.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace rv {

class Scene;
class World;

// A named node of a scene: a layer, an active flag, a Transform and components. Created and
// owned by the World; World::Destroy removes it (with its children) at the end of the frame.
class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable/OnDisable (and a first Awake) in the affected subtree before it returns.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }
  bool pendingDestroy() const { return pendingDestroy_; }

  // Adds a component. On an active object its Awake and OnEnable run before this returns.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component), true);
    return ref;
  }

  // The first component that is a T (its class, a base or an interface it implements), or
  // nullptr. The answer is remembered until a component is added or destroyed, so asking again
  // costs a few nanoseconds; a fresh answer costs a table look-up a component (Component::As).
  template <class T>
  T* GetComponent() const {
    const void* key = &detail::queryKey<T>;
    CachedAnswer& cached = answers_[AnswerSlot(key)];
    if (cached.key == key && cached.version == componentsVersion_) {
      return static_cast<T*>(cached.component);
    }
    T* found = FindComponent<T>();
    cached = {key, const_cast<void*>(static_cast<const void*>(found)), componentsVersion_};
    return found;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
      if (component->pendingDestroy_) continue;
      if (T* typed = component->template As<T>()) out.push_back(typed);
    }
  }
  // Self first, then the ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // Pre-order over self and descendants.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Calls visit(T&) for each of them in the same order, collecting nothing; visit must not change
  // the hierarchy or the component lists.
  template <class T, class Visit>
  void ForEachComponentInChildren(bool includeInactive, Visit&& visit) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the method registered under that name on every component of this object; returns how
  // many received it.
  int SendMessage(std::string_view method, const MessageArg& arg = {});

  // Engine-internal: adds a component without running its hooks (the scene loader fills fields
  // first and wakes the whole tree at the end).
  Component& AttachComponent(std::unique_ptr<Component> component, bool runHooks);

 private:
  friend class World;
  friend class Transform;

  // A GetComponent answer; valid while `version` matches componentsVersion_.
  struct CachedAnswer {
    const void* key = nullptr;
    void* component = nullptr;
    std::uint32_t version = 0;
  };
  static constexpr std::size_t kCachedAnswers = 4;
  static std::size_t AnswerSlot(const void* key) {
    const auto bits = reinterpret_cast<std::uintptr_t>(key);
    return (bits ^ (bits >> 3)) % kCachedAnswers;
  }
  // Every change to the component list or to a component's pendingDestroy_ calls this.
  void OnComponentsChanged();
  template <class T>
  T* FindComponent() const {
    for (const auto& component : components_) {
      if (component->pendingDestroy_) continue;
      if (T* typed = component->template As<T>()) return typed;
    }
    return nullptr;
  }

  template <class Visit>
  bool VisitPreOrder(bool includeInactive, Visit&& visit) const;
  void RefreshActiveInHierarchy(std::vector<GameObject*>& changed);
  void SetSceneRecursive(Scene* scene);

  World* world_;
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint32_t componentsVersion_ = 1;
  mutable CachedAnswer answers_[kCachedAnswers];
};

template <class Visit>
bool GameObject::VisitPreOrder(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy_) return false;
  if (visit(*this)) return true;
  for (const Transform* child : transform_.children()) {
    if (child->gameObject().VisitPreOrder(includeInactive, visit)) return true;
  }
  return false;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
    const GameObject& object = t->gameObject();
    if (!includeInactive && !object.activeInHierarchy()) continue;
    if (T* found = object.GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitPreOrder(includeInactive, [&](const GameObject& object) {
    found = object.GetComponent<T>();
    return found != nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  VisitPreOrder(includeInactive, [&](const GameObject& object) {
    object.GetComponents<T>(found);
    return false;
  });
  return found;
}

template <class T, class Visit>
void GameObject::ForEachComponentInChildren(bool includeInactive, Visit&& visit) const {
  VisitPreOrder(includeInactive, [&](const GameObject& object) {
    for (const auto& component : object.components_) {
      if (component->pendingDestroy_) continue;
      if (T* typed = component->template As<T>()) visit(*typed);
    }
    return false;
  });
}

}  // namespace rv
