#pragma once

#include <functional>
#include <memory>

#include "framework/core/CoreService.h"
#include "framework/core/PerFrameHost.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Halvora {

// Keeps the per-frame host alive while it runs: on Initialize it creates the persistent object
// "Halvora.PerFrameHost" in the current world, and re-creates it (with the same callbacks)
// whenever it was destroyed. Deinitialize destroys it; the callbacks stay for the next start.
// Main thread only.
class PerFrameHostService final : public CoreService {
 public:
  static constexpr const char* kFullName = "Halvora.PerFrameHostService";
  static constexpr const char* kObjectName = "Halvora.PerFrameHost";

  PerFrameHostService() : CoreService(kFullName) {}

  // The host, created when missing; null while the service is stopped or there is no world.
  PerFrameHost* Host();

  FrameCallbacks::CallbackId AddUpdate(std::function<void()> callback);
  void RemoveUpdate(FrameCallbacks::CallbackId id);
  // Starts a routine on the host; 0 when there is no host. Routines stop with the host.
  rv::RoutineId StartRoutine(rv::Routine routine);

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;

 private:
  std::shared_ptr<FrameCallbacks> callbacks_ = std::make_shared<FrameCallbacks>();
  rv::Ref<PerFrameHost> host_;
  bool active_ = false;
};

}  // namespace Halvora
