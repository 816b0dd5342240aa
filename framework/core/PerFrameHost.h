#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace Halvora {

// The per-frame callbacks of the framework, in the order added. Shared between the host service
// and its host component, so they survive a re-created host. Main thread only.
class FrameCallbacks {
 public:
  using CallbackId = std::uint64_t;

  // Runs `callback` every frame from the next frame on, until removed. 0 for an empty callback.
  CallbackId Add(std::function<void()> callback);
  // Safe from inside a callback; the removed callback does not run again.
  void Remove(CallbackId id);
  // Runs each callback once; one that throws is logged and the others still run.
  void RunAll();
  std::size_t size() const;

 private:
  struct Callback {
    CallbackId id;
    std::function<void()> run;
  };
  std::vector<Callback> callbacks_;
  CallbackId nextId_ = 1;
};

// The framework's per-frame host: a component on a persistent scene object. Each frame (its
// Update) it runs the per-frame callbacks; the world drains the main-thread queue once after every
// Update (ThreadUtility forwards to it). Routines
// started on it resume once per frame in the engine's routine phase. Main thread only.
class PerFrameHost final : public rv::Component {
 public:
  PerFrameHost() : rv::Component(rv::kUpdate), callbacks_(std::make_shared<FrameCallbacks>()) {}

  FrameCallbacks& callbacks() { return *callbacks_; }
  void SetCallbacks(std::shared_ptr<FrameCallbacks> callbacks) {
    callbacks_ = std::move(callbacks);
  }

  void Update() override;

 private:
  std::shared_ptr<FrameCallbacks> callbacks_;
};

}  // namespace Halvora
