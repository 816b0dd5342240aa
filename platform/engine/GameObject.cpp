/*
 * Keeps a node's effective active flag, scene pointer and component list in step with its tree,
 * and reports structural changes to the World. Component hooks and message handlers called here go
 * through the World's SafeCall.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

namespace rv {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  transform_.MarkLayoutChanged();
  World::BorrowedObjects changed(*world_);
  // The whole subtree's flags are settled and the flipped objects collected, parents before
  // children, before the World acts on the list.
  RefreshActiveInHierarchy(changed.list());
  world_->RunActivationChanges(changed.list());
}

void GameObject::OnComponentsChanged() {
  // Outdates the answers GetComponent has remembered.
  ++componentsVersion_;
  world_->OnStructureChanged();
}

void GameObject::RefreshActiveInHierarchy(std::vector<GameObject*>& changed) {
  const Transform* parent = transform_.parent();
  // The parent's flag is already refreshed, since the recursion runs downwards. A child switched
  // off itself stays inactive when its parent comes on, so it is not listed.
  const bool active = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  if (active != activeInHierarchy_) {
    activeInHierarchy_ = active;
    changed.push_back(this);
    world_->OnStructureChanged();
  }
  for (Transform* child : transform_.children()) {
    child->gameObject().RefreshActiveInHierarchy(changed);
  }
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_.children()) child->gameObject().SetSceneRecursive(scene);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component, bool runHooks) {
  Component& ref = *component;
  ref.gameObject_ = this;
  components_.push_back(std::move(component));
  // Comes before the hooks, so Awake can already find the new component through GetComponent.
  OnComponentsChanged();
  world_->OnComponentAttached(ref);
  if (runHooks && activeInHierarchy_) {
    ref.awoken_ = true;
    world_->SafeCall(ref, 0, "Awake", [&] { ref.Awake(); });
    // Read after Awake, which may have disabled or destroyed the component.
    if (ref.enabled_ && !ref.pendingDestroy_) {
      ref.onEnableCalled_ = true;
      world_->SafeCall(ref, 0, "OnEnable", [&] { ref.OnEnable(); });
    }
  }
  return ref;
}

int GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
  int received = 0;
  // Index loop: a receiver may add components.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (component.pendingDestroy_) continue;
    bool handled = false;
    world_->SafeCall(component, 0, "a message handler",
                     [&] { handled = component.ReceiveMessage(method, arg); });
    if (handled) ++received;
  }
  return received;
}

}  // namespace rv
