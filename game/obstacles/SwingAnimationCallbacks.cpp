#include "game/obstacles/SwingAnimationCallbacks.h"

namespace game {

void SwingAnimationCallbacks::Awake() {
  RegisterMessage("OnSwingAnimationComplete",
                  [this](const rv::MessageArg&) { OnSwingAnimationComplete(); });
}

void SwingAnimationCallbacks::OnSwingAnimationComplete() {
  // A copy: a bound call may destroy this object.
  const std::vector<SceneCall> calls = onSwingAnimationComplete;
  for (const SceneCall& call : calls) call.Invoke();
}

}  // namespace game
