/*
 * Creates the scene object that drives the per-frame callbacks, and finds or rebuilds it on
 * demand. The service owns the callback list and hands it to each new host.
 */
#include "framework/core/PerFrameHostService.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Halvora {

void PerFrameHostService::OnInitialize() {
  // Set before Host(), which gives null while the service is inactive.
  active_ = true;
  (void)Host();
}

void PerFrameHostService::OnDeinitialize() {
  // Cleared first, so a Host() call during the destruction cannot create a new object.
  active_ = false;
  if (PerFrameHost* host = host_.get()) {
    if (rv::World* world = rv::World::Current()) world->Destroy(host->gameObject());
  }
  host_ = nullptr;
}

PerFrameHost* PerFrameHostService::Host() {
  if (!active_) return nullptr;
  if (PerFrameHost* host = host_.get()) return host;
  rv::World* world = rv::World::Current();
  if (!world) return nullptr;
  rv::GameObject& object = world->CreateGameObject(kObjectName);
  world->DontDestroyOnLoad(object);
  PerFrameHost& host = object.AddComponent<PerFrameHost>();
  host.SetCallbacks(callbacks_);
  host_ = rv::Ref<PerFrameHost>(host);
  return &host;
}

FrameCallbacks::CallbackId PerFrameHostService::AddUpdate(std::function<void()> callback) {
  (void)Host();
  // The callback is kept even without a host and runs once one exists.
  return callbacks_->Add(std::move(callback));
}

void PerFrameHostService::RemoveUpdate(FrameCallbacks::CallbackId id) { callbacks_->Remove(id); }

rv::RoutineId PerFrameHostService::StartRoutine(rv::Routine routine) {
  PerFrameHost* host = Host();
  return host ? host->StartRoutine(std::move(routine)) : 0;
}

}  // namespace Halvora
