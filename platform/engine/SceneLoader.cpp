/*
 * Runs scene loads and unloads as queued requests that move on once per frame. A load request
 * starts a worker that compiles the file into a template; BeginFrame polls it and, once activation
 * is allowed, builds the objects on the calling thread. Unloads are finished before loads are
 * advanced, and load handlers run only after the list of loads has settled.
 */
#include "platform/engine/SceneLoader.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace rv {
namespace {

bool IsReady(const std::future<LoadResult<TemplateRef>>& future) {
  return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool WorldHolds(const World& world, const Scene* scene) {
  return std::any_of(world.scenes().begin(), world.scenes().end(),
                     [&](const std::unique_ptr<Scene>& held) { return held.get() == scene; });
}

}  // namespace

SceneLoader::~SceneLoader() {
  // A load held back for activation has already given up its result, so its future is no longer
  // valid and must not be waited on.
  for (Load& load : loads_) {
    if (load.compiling.valid()) load.compiling.wait();
  }
}

std::shared_ptr<AsyncSceneLoad> SceneLoader::LoadSceneAsync(const std::string& path) {
  auto operation = std::make_shared<AsyncSceneLoad>(path);
  Load load;
  load.operation = operation;
  // The worker touches only the library, whose cache is locked; the registry is read-only by now.
  load.compiling = std::async(std::launch::async, [this, path] { return library_.Load(path); });
  loads_.push_back(std::move(load));
  return operation;
}

std::shared_ptr<AsyncSceneLoad> SceneLoader::UnloadSceneAsync(Scene& scene) {
  auto operation = std::make_shared<AsyncSceneLoad>(scene.path());
  unloads_.push_back({operation, &scene});
  return operation;
}

void SceneLoader::BeginFrame(World& world) {
  FinishUnloads(world);
  AdvanceLoads(world);
}

void SceneLoader::FinishUnloads(World& world) {
  // Completion handlers may request more; those wait for the next frame.
  std::vector<Unload> due = std::move(unloads_);
  // A moved-from vector has no guaranteed content, so it is emptied before handlers can add to it.
  unloads_.clear();
  for (Unload& unload : due) {
    // Two requests may name the same scene; the second finds it gone and still completes.
    if (WorldHolds(world, unload.scene)) world.UnloadScene(*unload.scene);
    unload.operation->Complete(nullptr);
  }
}

void SceneLoader::AdvanceLoads(World& world) {
  std::vector<Load> ended;
  for (auto it = loads_.begin(); it != loads_.end();) {
    if (Advance(world, *it)) {
      ended.push_back(std::move(*it));
      it = loads_.erase(it);
    } else {
      ++it;
    }
  }
  // Completion is raised after the list is settled: handlers may start new loads.
  for (Load& load : ended) {
    if (load.compiled.ok()) {
      load.operation->Complete(load.built);
    } else {
      load.operation->Fail(load.compiled.error);
    }
  }
}

bool SceneLoader::Advance(World& world, Load& load) {
  // get() may be called once per future, so `ready` keeps later frames away from it. A failed
  // compile ends here without waiting for activation.
  if (!load.ready) {
    if (!IsReady(load.compiling)) return false;
    load.compiled = load.compiling.get();
    load.ready = true;
    load.operation->SetProgress(AsyncSceneLoad::kActivationHold);
    if (!load.compiled.ok()) return true;
  }
  if (!load.operation->allowSceneActivation()) return false;
  Build(world, load);
  return true;
}

void SceneLoader::Build(World& world, Load& load) {
  AsyncSceneLoad& operation = *load.operation;
  Scene& scene = world.CreateScene(SceneNameOf(operation.path()));
  scene.SetPath(operation.path());
  Scene& previous = world.activeScene();
  // InstantiateAll takes no scene, so the new one is made active for the build and the previous
  // one restored afterwards.
  world.SetActiveScene(scene);
  try {
    InstantiateAll(world, *load.compiled.value);
  } catch (const SceneDataError& error) {
    // Stored in the field that AdvanceLoads passes to Fail for compile errors too.
    load.compiled.error = error.what();
  }
  world.SetActiveScene(previous);
  if (load.compiled.ok()) {
    load.built = &scene;
  } else {
    world.UnloadScene(scene);
  }
}

}  // namespace rv
