#pragma once

#include <functional>
#include <utility>

#include "platform/engine/Component.h"

namespace rv {

// Runs a callback once, in the Update of the frame after it was added, then destroys its object.
// For stand-ins of native plug-ins whose answers must come later than the call that asked.
class NextFrameCall final : public Component {
 public:
  explicit NextFrameCall(std::function<void()> call) : Component(kUpdate), call_(std::move(call)) {}

  // Adds the call on a new persistent object of the current world named `objectName`.
  static void Schedule(const char* objectName, std::function<void()> call);

  void Update() override;

 private:
  std::function<void()> call_;
};

}  // namespace rv
