#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageArgs.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/WorldSystem.h"

namespace rv {

class MainThreadDispatcher;

struct WorldOptions {
  // Options of a scratch world (below), with an in-memory store and a stepped clock.
  static WorldOptions Scratch() {
    WorldOptions options;
    options.scratch = true;
    return options;
  }

  // Real time since start-up; a SteppedClock (moved only by Tick) when left empty.
  std::unique_ptr<RealClock> clock;
  // The player-preference store; an in-memory one when left empty.
  std::unique_ptr<PlayerPrefs> prefs;
  // A short-lived world made beside the current one for a job of its own (checking content): it
  // becomes World::Current() for the code run in it, but work posted for the current world from
  // other threads keeps going to the world it was made beside, so none is lost with it.
  bool scratch = false;
};

namespace detail {
// Its address names a system class in a world's list: finding a system compares addresses, where
// comparing type_info may compare the classes' names.
template <class T>
inline constexpr char systemKey = 0;
}  // namespace detail

// Owns the scenes, their objects and the engine systems, and runs one frame per Tick. Exactly one
// world is current at a time (the last one constructed); class-wide game code reaches it through
// World::Current(). Main thread only.
//
// One Tick(realDt): systems' BeginFrame (input) -> clocks -> start pass -> fixed steps
// (FixedUpdate, systems' FixedStep) -> Update -> systems' AfterUpdate (the main-thread
// dispatcher's drain) -> routines -> systems' Animate -> LateUpdate ->
// systems' Render -> end-of-frame routines -> deferred destroys -> preference flush.
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current() { return current_; }

  // Objects.
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // Marks the object and its children; they are removed at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(const Ref<GameObject>& object);
  void Destroy(Component& component);
  // Removes at once, running OnDisable/OnDestroy. Not from inside the object's own hooks.
  void DestroyImmediate(GameObject& object);
  // Moves a root object (or the root of its tree) into the persistent scene.
  void DontDestroyOnLoad(GameObject& object);
  // First active object with that name, searched breadth-first over every scene's roots.
  GameObject* Find(std::string_view name) const;
  // Delivers a message to the methods registered under `method` on the object with that name
  // (native plug-ins reach scene objects this way). False when no object or receiver was found.
  bool SendMessageTo(std::string_view objectName, std::string_view method,
                     const MessageArg& arg = {});

  // Scenes.
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  Scene& CreateScene(std::string name);
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  // Destroys every object of the scene (at once) and forgets it. The persistent scene stays.
  void UnloadScene(Scene& scene);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

  // Frame.
  void Tick(double realDt);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  RealClock& clock() { return *clock_; }
  PlayerPrefs& prefs() { return *prefs_; }
  RoutineScheduler& routines() { return routines_; }
  // The world's main-thread queue: its first system, added at construction.
  MainThreadDispatcher& dispatcher() { return *dispatcher_; }
  const MainThreadDispatcher& dispatcher() const { return *dispatcher_; }

  // Systems (owned by the world, run in the order added).
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back({&detail::systemKey<T>, std::move(system)});
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& entry : systems_) {
      if (entry.key == &detail::systemKey<T>) return static_cast<T*>(entry.system.get());
    }
    return nullptr;
  }

  std::size_t objectCount() const { return objectCount_; }
  // Changes whenever the world's structure may have changed: an object created, re-parented,
  // re-ordered among its siblings, activated or deactivated in the hierarchy, a component added
  // or destroyed. Lists gathered from the hierarchy stay valid while it is unchanged.
  std::uint64_t structureVersion() const { return structureVersion_; }

  // A list of objects lent for one operation and given back when it goes out of scope. Lending
  // is re-entrant (a hook run during the operation may borrow another), and allocation-free once
  // the world has lent lists of the sizes in use.
  class BorrowedObjects {
   public:
    explicit BorrowedObjects(World& world);
    ~BorrowedObjects();
    BorrowedObjects(const BorrowedObjects&) = delete;
    BorrowedObjects& operator=(const BorrowedObjects&) = delete;
    std::vector<GameObject*>& list() { return list_; }

   private:
    World* world_;
    std::vector<GameObject*> list_;
  };

  // Engine-internal bookkeeping used by GameObject and Component.
  void OnComponentAttached(Component& component);
  void RunAwakeAndEnable(GameObject& object);
  void RunActivationChanges(const std::vector<GameObject*>& changed);
  void OnComponentEnabledChanged(Component& component);
  template <class F>
  void SafeCall(Component& component, std::uint32_t hookBit, const char* hookName, F&& call);
  void AddRoot(GameObject& object);
  void RemoveRoot(GameObject& object);
  void OnStructureChanged() { ++structureVersion_; }

 private:
  struct SystemEntry {
    const void* key;  // &detail::systemKey<T> of its class
    std::unique_ptr<WorldSystem> system;
  };

  template <class Visit>
  void ForEachSystem(Visit&& visit);
  void RunStartPass();
  void QueueStartIfWaiting(Component& component);
  void RunFixedSteps();
  void RunHookList(std::vector<Component*>& list, std::uint32_t hookBit, const char* hookName,
                   void (Component::*hook)());
  void RunDeferredDestroys();
  void MarkForDestroy(GameObject& object);
  void RemoveObjectTree(GameObject& object);
  void CompactHookLists();
  void ReportHookFailure(Component& component, std::uint32_t hookBit, const char* hookName,
                         const char* what);

  std::unique_ptr<RealClock> clock_;
  std::unique_ptr<PlayerPrefs> prefs_;
  Time time_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistentScene_ = nullptr;
  Scene* activeScene_ = nullptr;
  std::vector<SystemEntry> systems_;
  MainThreadDispatcher* dispatcher_ = nullptr;  // owned by systems_

  // Components added, or become active and enabled, since the last start pass. Those not ready
  // to start are set aside (waitingToStart_) until activation or enabling queues them again.
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startScratch_;
  std::vector<Component*> fixedUpdateList_;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateUpdateList_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  // The batch RunDeferredDestroys is working on; swapped with the queues, so both keep capacity.
  std::vector<Ref<GameObject>> destroyBatch_;
  std::vector<Ref<Component>> componentDestroyBatch_;
  std::vector<std::vector<GameObject*>> spareObjectLists_;
  int inFramePass_ = 0;  // > 0 while a hook list is being walked
  bool hookListsDirty_ = false;
  double fixedAccumulator_ = 0.0;
  std::size_t objectCount_ = 0;
  std::uint64_t structureVersion_ = 1;
  bool tearingDown_ = false;
  World* previousCurrent_ = nullptr;
  inline static World* current_ = nullptr;
};

template <class F>
void World::SafeCall(Component& component, std::uint32_t hookBit, const char* hookName, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    ReportHookFailure(component, hookBit, hookName, error.what());
  } catch (...) {
    ReportHookFailure(component, hookBit, hookName, "unknown exception");
  }
}

}  // namespace rv
