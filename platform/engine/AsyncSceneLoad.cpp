/*
 * Takes one operation to its end: progress only climbs, and whichever of Complete and Fail comes
 * first settles the result, after which all three calls return at once.
 */
#include "platform/engine/AsyncSceneLoad.h"

#include <algorithm>

namespace rv {

void AsyncSceneLoad::SetProgress(float progress) {
  if (done_) return;
  const float ceiling = allowSceneActivation_ ? 1.0f : kActivationHold;
  progress_ = std::max(progress_, std::min(progress, ceiling));  // never goes back
}

void AsyncSceneLoad::Complete(Scene* scene) {
  if (done_) return;
  scene_ = scene;
  progress_ = 1.0f;
  done_ = true;
  completed.Raise(*this);
}

void AsyncSceneLoad::Fail(std::string error) {
  if (done_) return;
  // failed() tests for a non-empty error, so an empty one is replaced.
  error_ = error.empty() ? "the scene could not be loaded" : std::move(error);
  done_ = true;
  completed.Raise(*this);
}

}  // namespace rv
