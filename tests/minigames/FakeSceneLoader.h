/*
 * Queues load and unload requests and settles them in BeginFrame, unloads before loads. A load
 * ends once its frames have passed and its operation allows activation; Build then creates the
 * scene. Loads are completed or failed after the walk over the pending list, so whatever that sets
 * off can request further scenes.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ISceneLoader.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace minigames::test {

// A scene loader stepped by frames: each registered path has a builder that creates the scene's
// objects (as roots of the active scene, which the loader points at the new scene) and a number
// of frames the "file read" takes. Records every request with the frame it came in.
class FakeSceneLoader final : public rv::ISceneLoader {
 public:
  using Builder = std::function<void(rv::World&)>;

  void Register(const std::string& path, Builder builder, int frames = 2) {
    scenes_[path] = {std::move(builder), frames};
  }

  std::shared_ptr<rv::AsyncSceneLoad> LoadSceneAsync(const std::string& path) override {
    auto operation = std::make_shared<rv::AsyncSceneLoad>(path);
    const auto it = scenes_.find(path);
    // An unregistered path waits one frame and then fails in BeginFrame instead of failing here.
    loads_.push_back({operation, it != scenes_.end() ? it->second.frames : 1, 0});
    requested.push_back(path);
    if (onRequest) onRequest(path);
    return operation;
  }

  std::shared_ptr<rv::AsyncSceneLoad> UnloadSceneAsync(rv::Scene& scene) override {
    auto operation = std::make_shared<rv::AsyncSceneLoad>(scene.path());
    unloads_.push_back({operation, &scene});
    return operation;
  }

  void BeginFrame(rv::World& world) override {
    // Taken out of the member first, so unloads requested during this loop wait for the next
    // frame.
    auto unloads = std::move(unloads_);
    unloads_.clear();
    for (auto& [operation, scene] : unloads) {
      world.UnloadScene(*scene);
      operation->Complete(nullptr);
    }
    std::vector<std::pair<std::shared_ptr<rv::AsyncSceneLoad>, rv::Scene*>> ended;
    for (auto it = loads_.begin(); it != loads_.end();) {
      Pending& load = *it;
      ++load.elapsed;
      const float read = static_cast<float>(load.elapsed) / static_cast<float>(load.frames);
      // Reading fills only the first 0.9: a two-frame load reports 0.45, then 0.9, and stays there
      // while activation is held back.
      load.operation->SetProgress(0.9f * std::min(read, 1.0f));
      if (load.elapsed < load.frames || !load.operation->allowSceneActivation()) {
        ++it;
        continue;
      }
      ended.emplace_back(load.operation, Build(world, load.operation->path()));
      it = loads_.erase(it);
    }
    for (auto& [operation, scene] : ended) {
      if (scene != nullptr) {
        operation->Complete(scene);
      } else {
        operation->Fail("no such scene: " + operation->path());
      }
    }
  }

  std::vector<std::string> requested;
  std::function<void(const std::string&)> onRequest;

 private:
  struct Entry {
    Builder builder;
    int frames = 2;
  };
  struct Pending {
    std::shared_ptr<rv::AsyncSceneLoad> operation;
    int frames;
    int elapsed;
  };

  // Returns null for an unregistered path. The previous active scene is restored so that only the
  // builder's objects land in the new scene. The builder runs while BeginFrame walks `loads_`, so
  // it must not request a load itself.
  rv::Scene* Build(rv::World& world, const std::string& path) {
    const auto it = scenes_.find(path);
    if (it == scenes_.end()) return nullptr;
    rv::Scene& scene = world.CreateScene(rv::SceneNameOf(path));
    scene.SetPath(path);
    rv::Scene& previous = world.activeScene();
    world.SetActiveScene(scene);
    it->second.builder(world);
    world.SetActiveScene(previous);
    return &scene;
  }

  std::map<std::string, Entry> scenes_;
  std::vector<Pending> loads_;
  std::vector<std::pair<std::shared_ptr<rv::AsyncSceneLoad>, rv::Scene*>> unloads_;
};

}  // namespace minigames::test
