#pragma once

#include <string>

#include "platform/engine/Event.h"

namespace rv {

class Scene;

// One asynchronous scene load or unload, shared between the loader that drives it and the code
// that polls it once per frame. A load's progress runs from 0 to 0.9 while the file is read and
// compiled; it stays at 0.9 until activation is allowed, then the scene's objects are built, the
// progress becomes 1 and the operation is done. An unload is done once the scene is gone.
// Main thread only (loaders keep their worker state elsewhere).
class AsyncSceneLoad {
 public:
  // Where a load waits for allowSceneActivation.
  static constexpr float kActivationHold = 0.9f;

  explicit AsyncSceneLoad(std::string path) : path_(std::move(path)) {}
  AsyncSceneLoad(const AsyncSceneLoad&) = delete;
  AsyncSceneLoad& operator=(const AsyncSceneLoad&) = delete;

  const std::string& path() const { return path_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // True by default; a load with false waits at 0.9 until it is set again.
  bool allowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

  // The loaded scene once a load is done (nullptr after a failure or for an unload). Valid until
  // the scene is unloaded.
  Scene* scene() const { return scene_; }

  // Raised once, on the main thread, when the operation is done (also after a failure).
  Event<AsyncSceneLoad&> completed;

  // Used by loaders.
  void SetProgress(float progress);
  void Complete(Scene* scene);
  void Fail(std::string error);

 private:
  std::string path_;
  std::string error_;
  Scene* scene_ = nullptr;
  float progress_ = 0.0f;
  bool allowSceneActivation_ = true;
  bool done_ = false;
};

}  // namespace rv
