/*
 * Runs the frame and manages the lifetime of scenes, objects and components. New components enter
 * hook lists of raw pointers, which Tick walks in a fixed order, calling hooks through SafeCall so
 * that one exception does not end the frame. Destroy marks and queues; RunDeferredDestroys later
 * runs the closing hooks and frees. Because the lists own nothing, CompactHookLists has to drop
 * marked components before their memory goes. Hooks can call back into the world, hence the index
 * loops, swapped batches and the inFramePass_ counter.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <deque>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/MainThreadDispatcher.h"

namespace rv {
namespace {

// Visits a parent before its children. The child list is read in place, so a visitor that runs
// game code is unsuitable; callers gather the objects first and run hooks afterwards.
template <class Visit>
void ForEachPreOrder(GameObject& object, Visit&& visit) {
  visit(object);
  // Index loop over a copy-free view: visitors here never re-parent.
  const auto& children = object.transform().children();
  for (std::size_t i = 0; i < children.size(); ++i)
    ForEachPreOrder(children[i]->gameObject(), visit);
}

}  // namespace

World::World(WorldOptions options)
    : clock_(options.clock ? std::move(options.clock) : std::make_unique<SteppedClock>()),
      prefs_(options.prefs ? std::move(options.prefs) : std::make_unique<PlayerPrefs>()),
      time_(*clock_),
      routines_(time_) {
  // The persistent scene comes first in the list, so Find queues its roots ahead of those of other
  // scenes.
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", true));
  persistentScene_ = scenes_.back().get();
  scenes_.push_back(std::make_unique<Scene>("Main", false));
  activeScene_ = scenes_.back().get();
  dispatcher_ = &AddSystem(std::make_unique<MainThreadDispatcher>(
      options.scratch ? MainThreadDispatcher::Route::Leave : MainThreadDispatcher::Route::Take));
  // Remembered so that the destructor can make the earlier world current again, as a scratch world
  // needs.
  previousCurrent_ = current_;
  current_ = this;
}

World::~World() {
  tearingDown_ = true;
  for (auto& scene : scenes_) {
    while (!scene->roots_.empty()) DestroyImmediate(*scene->roots_.back());
  }
  // Comes after the objects are gone, so preferences changed in their OnDestroy are written too.
  prefs_->Flush();
  if (current_ == this) current_ = previousCurrent_;
}

World::BorrowedObjects::BorrowedObjects(World& world) : world_(&world) {
  if (!world.spareObjectLists_.empty()) {
    list_ = std::move(world.spareObjectLists_.back());
    world.spareObjectLists_.pop_back();
  }
}

// Clearing keeps the capacity, so the next borrower can fill the list without allocating.
World::BorrowedObjects::~BorrowedObjects() {
  list_.clear();
  world_->spareObjectLists_.push_back(std::move(list_));
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  auto* object = new GameObject(*this, std::move(name));  // owned by its scene tree
  ++objectCount_;
  OnStructureChanged();
  if (parent != nullptr) {
    object->transform_.AttachTo(parent);
    // A child made under an inactive parent starts out inactive in the hierarchy.
    object->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  } else {
    AddRoot(*object);
  }
  return *object;
}

void World::AddRoot(GameObject& object) {
  // A scene already set on the object wins over the active one; DontDestroyOnLoad depends on this.
  Scene* scene = object.scene_ ? object.scene_ : activeScene_;
  scene->roots_.push_back(&object);
  object.SetSceneRecursive(scene);
}

void World::RemoveRoot(GameObject& object) {
  if (object.scene_ != nullptr) std::erase(object.scene_->roots_, &object);
}

// Queues every component for Start, but enters it only in the lists of the per-frame hooks its
// bits name. The pointers stay until CompactHookLists removes them.
void World::OnComponentAttached(Component& component) {
  if (component.hooks_ & kFixedUpdate) fixedUpdateList_.push_back(&component);
  if (component.hooks_ & kUpdate) updateList_.push_back(&component);
  if (component.hooks_ & kLateUpdate) lateUpdateList_.push_back(&component);
  pendingStart_.push_back(&component);
}

// Objects are collected before any hook runs, because Awake and OnEnable may change the hierarchy
// being walked.
void World::RunAwakeAndEnable(GameObject& root) {
  BorrowedObjects objects(*this);
  ForEachPreOrder(root, [&](GameObject& object) {
    if (object.activeInHierarchy_) objects.list().push_back(&object);
  });
  RunActivationChanges(objects.list());
}

// Brings each object's components in line with its present activeInHierarchy_, whichever way it
// changed. Flags are set before the hook they guard, so a hook that triggers this again does not
// run the same hook twice.
void World::RunActivationChanges(const std::vector<GameObject*>& changed) {
  for (GameObject* object : changed) {
    // Index loop: a hook may add components to its own object.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      if (component.pendingDestroy_) continue;
      if (object->activeInHierarchy_) {
        if (!component.awoken_) {
          component.awoken_ = true;
          SafeCall(component, 0, "Awake", [&] { component.Awake(); });
        }
        // Activity is tested again because Awake may have deactivated its own object; OnEnable is
        // then left out.
        if (component.enabled_ && !component.onEnableCalled_ && object->activeInHierarchy_) {
          component.onEnableCalled_ = true;
          SafeCall(component, 0, "OnEnable", [&] { component.OnEnable(); });
        }
        QueueStartIfWaiting(component);
      } else {
        if (component.onEnableCalled_) {
          component.onEnableCalled_ = false;
          SafeCall(component, 0, "OnDisable", [&] { component.OnDisable(); });
        }
        // Routines end when the object is deactivated; OnComponentEnabledChanged makes no such
        // call for a component that is merely disabled.
        routines_.StopAllOf(component);
      }
    }
  }
}

void World::OnComponentEnabledChanged(Component& component) {
  // Before Awake or on an inactive object only the flag changes; RunActivationChanges reads it
  // when the object becomes active.
  if (!component.awoken_ || component.pendingDestroy_ ||
      !component.gameObject_->activeInHierarchy_) {
    return;
  }
  if (component.enabled_ && !component.onEnableCalled_) {
    component.onEnableCalled_ = true;
    SafeCall(component, 0, "OnEnable", [&] { component.OnEnable(); });
    QueueStartIfWaiting(component);
  } else if (!component.enabled_ && component.onEnableCalled_) {
    component.onEnableCalled_ = false;
    SafeCall(component, 0, "OnDisable", [&] { component.OnDisable(); });
  }
}

// One-time hooks pass bit 0 and are reported at each failure. Per-frame hooks are reported once
// per component and hook: an Update that throws for 100 frames gives one message, though it is
// still called each frame.
void World::ReportHookFailure(Component& component, std::uint32_t hookBit, const char* hookName,
                              const char* what) {
  if (hookBit != 0) {
    if (component.failedHooks_ & hookBit) return;  // said once; a per-frame hook would flood
    component.failedHooks_ |= hookBit;
  }
  Console::Error(std::string("Exception in ") + hookName + ": " + what, &component.gameObject());
}

void World::Destroy(const Ref<GameObject>& object) {
  if (GameObject* live = object.get()) Destroy(*live);
}

// The object stays in memory until RunDeferredDestroys, but the mark already hides it from Find
// and from the per-frame hooks. The same mark makes a second Destroy, or one on a child of a
// marked tree, do nothing.
void World::Destroy(GameObject& object) {
  if (object.pendingDestroy_) return;
  MarkForDestroy(object);
  destroyQueue_.push_back(Ref<GameObject>(object));
}

void World::MarkForDestroy(GameObject& root) {
  root.transform_.MarkLayoutChanged();  // interface layout skips objects being destroyed
  ForEachPreOrder(root, [](GameObject& object) {
    object.pendingDestroy_ = true;
    for (auto& component : object.components_) component->pendingDestroy_ = true;
    object.OnComponentsChanged();
  });
  hookListsDirty_ = true;
}

void World::Destroy(Component& component) {
  if (component.pendingDestroy_) return;
  component.pendingDestroy_ = true;
  component.gameObject_->OnComponentsChanged();
  component.gameObject_->transform_.MarkLayoutChanged();
  componentDestroyQueue_.push_back(Ref<Component>(component));
  hookListsDirty_ = true;
}

void World::DestroyImmediate(GameObject& object) {
  // The marks are what CompactHookLists goes by when it drops this tree's components from the
  // lists before they are freed.
  MarkForDestroy(object);
  // A queued deferred destroy of this tree must not find it again.
  std::erase_if(destroyQueue_, [&](const Ref<GameObject>& queued) {
    return !queued || queued->transform().IsChildOf(object.transform());
  });
  std::erase_if(componentDestroyQueue_, [&](const Ref<Component>& queued) {
    return !queued || queued->gameObject().transform().IsChildOf(object.transform());
  });
  RemoveObjectTree(object);
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (root.scene_ == persistentScene_) return;
  // RemoveRoot looks in the object's current scene and AddRoot in its new one, so scene_ has to
  // change between the two calls.
  RemoveRoot(root);
  root.scene_ = persistentScene_;
  AddRoot(root);
}

GameObject* World::Find(std::string_view name) const {
  std::deque<GameObject*> queue;
  for (const auto& scene : scenes_) {
    for (GameObject* root : scene->roots_) queue.push_back(root);
  }
  while (!queue.empty()) {
    GameObject* object = queue.front();
    queue.pop_front();
    // Skipping here also leaves out everything below the object. Otherwise depth decides: a root
    // named X is found before a child named X of an earlier root.
    if (!object->activeInHierarchy_ || object->pendingDestroy_) continue;
    if (object->name() == name) return object;
    for (Transform* child : object->transform().children()) queue.push_back(&child->gameObject());
  }
  return nullptr;
}

// Asks just the first object Find returns; another of the same name is not tried when that one has
// no receiver.
bool World::SendMessageTo(std::string_view objectName, std::string_view method,
                          const MessageArg& arg) {
  GameObject* object = Find(objectName);
  return object != nullptr && object->SendMessage(method, arg) > 0;
}

Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), false));
  return *scenes_.back();
}

void World::UnloadScene(Scene& scene) {
  if (scene.persistent()) return;
  while (!scene.roots_.empty()) DestroyImmediate(*scene.roots_.back());
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
  // The scene has been freed by now, so its address is compared and nothing in it is read.
  if (activeScene_ == &scene) {
    auto next = std::find_if(scenes_.begin(), scenes_.end(),
                             [](const std::unique_ptr<Scene>& s) { return !s->persistent(); });
    // Creates a fresh scene when no ordinary one is left, so activeScene_ does not dangle.
    activeScene_ = next != scenes_.end() ? next->get() : &CreateScene("Main");
  }
}

template <class Visit>
void World::ForEachSystem(Visit&& visit) {
  // By index: a component woken in a system's hook may add the first system of its kind.
  for (std::size_t i = 0; i < systems_.size(); ++i) visit(*systems_[i].system);
}

void World::Tick(double realDt) {
  ForEachSystem([&](WorldSystem& system) { system.BeginFrame(*this); });
  clock_->OnFrame(realDt);
  time_.BeginFrame(realDt);
  // Runs ahead of the hook passes, which skip components that have not started. One added during
  // Update therefore gets its Start, and its first Update, in the next frame.
  RunStartPass();
  RunFixedSteps();
  RunHookList(updateList_, kUpdate, "Update", &Component::Update);
  ForEachSystem([&](WorldSystem& system) { system.AfterUpdate(*this); });
  routines_.RunFramePhase();
  ForEachSystem([&](WorldSystem& system) { system.Animate(*this); });
  RunHookList(lateUpdateList_, kLateUpdate, "LateUpdate", &Component::LateUpdate);
  ForEachSystem([&](WorldSystem& system) { system.Render(*this); });
  routines_.RunEndOfFramePhase();
  RunDeferredDestroys();
  // Last, so that changes made by OnDestroy in this frame are included.
  if (prefs_->HasPendingChanges()) prefs_->Flush();
}

// Repeats until a round starts nothing or the queue is empty. If A's Start adds B, the first round
// starts A while B lands in the emptied pendingStart_, and the second round starts B in the same
// frame.
void World::RunStartPass() {
  bool startedAny = true;
  while (startedAny && !pendingStart_.empty()) {
    startedAny = false;
    startScratch_.clear();
    startScratch_.swap(pendingStart_);
    ++inFramePass_;
    for (std::size_t i = 0; i < startScratch_.size(); ++i) {
      Component* component = startScratch_[i];
      if (component == nullptr || component->pendingDestroy_ || component->started_) continue;
      if (!component->awoken_ || !component->isActiveAndEnabled()) {
        component->waitingToStart_ = true;  // queued again once it is active and enabled
        continue;
      }
      component->started_ = true;
      startedAny = true;
      SafeCall(*component, 0, "Start", [&] { component->Start(); });
    }
    --inFramePass_;
  }
}

// Clearing the flag before queueing keeps a component from being queued again by each later
// activation.
void World::QueueStartIfWaiting(Component& component) {
  if (!component.waitingToStart_ || !component.awoken_ || !component.isActiveAndEnabled()) return;
  component.waitingToStart_ = false;
  pendingStart_.push_back(&component);
}

void World::RunFixedSteps() {
  fixedAccumulator_ += time_.deltaTime();
  const double step = Time::kFixedDeltaTime;
  // Runs as many whole steps as the gathered time holds and carries the rest over: with a step of
  // 0.02, a frame of 0.05 runs two and leaves 0.01. The small tolerance keeps rounding error from
  // delaying a step that is due.
  while (fixedAccumulator_ + 1e-9 >= step) {
    fixedAccumulator_ -= step;
    time_.SetInFixedStep(true);
    RunHookList(fixedUpdateList_, kFixedUpdate, "FixedUpdate", &Component::FixedUpdate);
    ForEachSystem([&](WorldSystem& system) { system.FixedStep(*this, Time::kFixedDeltaTime); });
    time_.SetInFixedStep(false);
  }
}

void World::RunHookList(std::vector<Component*>& list, std::uint32_t hookBit, const char* hookName,
                        void (Component::*hook)()) {
  // Components added during the pass have not started yet, so a fixed count visits them all.
  const std::size_t count = list.size();
  // While this is above zero CompactHookLists nulls entries without erasing them, so the indices
  // of this walk stay right.
  ++inFramePass_;
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    // Tested at each component's turn, so one disabled or destroyed by an earlier hook is skipped
    // in this same pass.
    if (component == nullptr || !component->started_ || !component->enabled_ ||
        component->pendingDestroy_ || !component->gameObject_->activeInHierarchy_) {
      continue;
    }
    SafeCall(*component, hookBit, hookName, [&] { (component->*hook)(); });
  }
  --inFramePass_;
}

void World::RunDeferredDestroys() {
  // Closing hooks may destroy more; swapping the queues out lets those land in a new batch,
  // handled before the frame ends.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    componentDestroyBatch_.clear();
    componentDestroyBatch_.swap(componentDestroyQueue_);
    for (const Ref<Component>& queued : componentDestroyBatch_) {
      Component* component = queued.get();
      if (component == nullptr) continue;
      GameObject& owner = *component->gameObject_;
      if (owner.pendingDestroy_) continue;  // goes with its object below
      if (component->onEnableCalled_) {
        component->onEnableCalled_ = false;
        SafeCall(*component, 0, "OnDisable", [&] { component->OnDisable(); });
      }
      // A component that was never awoken gets no OnDestroy.
      if (component->awoken_) SafeCall(*component, 0, "OnDestroy", [&] { component->OnDestroy(); });
      routines_.StopAllOf(*component);
      // Has to precede the erase below, which frees the component the lists still point to.
      CompactHookLists();
      std::erase_if(owner.components_,
                    [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
      owner.OnComponentsChanged();
    }
    destroyBatch_.clear();
    destroyBatch_.swap(destroyQueue_);
    // A Ref, because removing an ancestor earlier in the batch removes its queued descendants.
    for (const Ref<GameObject>& object : destroyBatch_) {
      if (GameObject* live = object.get()) RemoveObjectTree(*live);
    }
  }
  if (hookListsDirty_) CompactHookLists();
}

// Expects a tree already marked by MarkForDestroy. OnDisable runs over the whole tree before the
// first OnDestroy, so a component being destroyed can still reach the others, which are disabled
// but not yet freed.
void World::RemoveObjectTree(GameObject& root) {
  BorrowedObjects borrowed(*this);
  std::vector<GameObject*>& tree = borrowed.list();
  ForEachPreOrder(root, [&](GameObject& object) { tree.push_back(&object); });
  for (GameObject* object : tree) {
    for (auto& component : object->components_) {
      if (component->onEnableCalled_) {
        component->onEnableCalled_ = false;
        SafeCall(*component, 0, "OnDisable", [&] { component->OnDisable(); });
      }
    }
  }
  for (GameObject* object : tree) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      if (component.awoken_) SafeCall(component, 0, "OnDestroy", [&] { component.OnDestroy(); });
      routines_.StopAllOf(component);
    }
    // Systems are told while the object still exists, so they can let go of what they hold for it.
    ForEachSystem([&](WorldSystem& system) { system.OnObjectRemoved(*object); });
  }
  CompactHookLists();
  root.transform_.DetachFromParent();
  // Children before parents, so no object outlives the parent that lists it.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    // The list is in pre-order, so backwards is enough: root, A, A1, B is deleted as B, A1, A,
    // root.
    delete *it;
    --objectCount_;
  }
}

void World::CompactHookLists() {
  auto removed = [](Component* c) { return c == nullptr || c->pendingDestroy_; };
  // Lists may be mid-iteration (a hook destroying something at once): null out, erase only when
  // no pass is running, which is the case at the end of the frame.
  for (auto* list :
       {&fixedUpdateList_, &updateList_, &lateUpdateList_, &pendingStart_, &startScratch_}) {
    for (auto& entry : *list) {
      if (entry != nullptr && removed(entry)) entry = nullptr;
    }
  }
  // startScratch_ is left out here: its entries are only nulled, and RunStartPass clears it before
  // each round.
  if (inFramePass_ == 0) {
    for (auto* list : {&fixedUpdateList_, &updateList_, &lateUpdateList_, &pendingStart_}) {
      std::erase(*list, nullptr);
    }
  }
  // Stays set when a pass is running, so that RunDeferredDestroys erases the nulled entries at the
  // end of the frame.
  hookListsDirty_ = inFramePass_ != 0;
}

}  // namespace rv
