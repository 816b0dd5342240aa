#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ISceneLoader.h"
#include "platform/engine/Template.h"

namespace rv {

// Loads scene files of the content folder additively: a worker thread reads and compiles the
// file (through the ContentLibrary, so a file compiled once is not compiled again), and the main
// thread builds the scene's objects in the first frame after activation is allowed. The library
// must outlive the loader; the destructor waits for workers still compiling.
class SceneLoader final : public ISceneLoader {
 public:
  explicit SceneLoader(ContentLibrary& library) : library_(library) {}
  ~SceneLoader() override;

  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& path) override;
  std::shared_ptr<AsyncSceneLoad> UnloadSceneAsync(Scene& scene) override;

  // Finishes unloads requested in earlier frames, then loads whose file is compiled.
  void BeginFrame(World& world) override;

  std::size_t pendingCount() const { return loads_.size() + unloads_.size(); }

 private:
  struct Load {
    std::shared_ptr<AsyncSceneLoad> operation;
    std::future<LoadResult<TemplateRef>> compiling;  // the worker's result
    LoadResult<TemplateRef> compiled;
    Scene* built = nullptr;
    bool ready = false;
  };
  struct Unload {
    std::shared_ptr<AsyncSceneLoad> operation;
    Scene* scene;
  };

  void FinishUnloads(World& world);
  void AdvanceLoads(World& world);
  // True when the load has ended (built or failed).
  bool Advance(World& world, Load& load);
  static void Build(World& world, Load& load);

  ContentLibrary& library_;
  std::vector<Load> loads_;
  std::vector<Unload> unloads_;
};

}  // namespace rv
