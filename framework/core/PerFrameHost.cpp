#include "framework/core/PerFrameHost.h"

#include <exception>
#include <utility>

#include "framework/logging/Log.h"

namespace Halvora {

FrameCallbacks::CallbackId FrameCallbacks::Add(std::function<void()> callback) {
  // Real ids start at 1, which leaves 0 free to mean both "not added" and "removed".
  if (!callback) return 0;
  const CallbackId id = nextId_++;
  callbacks_.push_back({id, std::move(callback)});
  return id;
}

void FrameCallbacks::Remove(CallbackId id) {
  for (Callback& callback : callbacks_) {
    // Erasing here would shift the entries under RunAll's index loop when a callback removes
    // itself or another.
    if (callback.id == id) callback.id = 0;  // erased after the current pass
  }
}

std::size_t FrameCallbacks::size() const {
  std::size_t live = 0;
  for (const Callback& callback : callbacks_) live += callback.id != 0 ? 1 : 0;
  return live;
}

void FrameCallbacks::RunAll() {
  const std::size_t count = callbacks_.size();  // callbacks added meanwhile run from next frame
  for (std::size_t i = 0; i < count; ++i) {
    if (callbacks_[i].id == 0) continue;
    const std::function<void()> run = callbacks_[i].run;  // adding may reallocate the list
    try {
      run();
    } catch (const std::exception& error) {
      HLOG_ERROR_FORMAT("A per-frame callback failed: {0}", error.what());
    } catch (...) {
      HLOG_ERROR("A per-frame callback failed.");
    }
  }
  std::erase_if(callbacks_, [](const Callback& callback) { return callback.id == 0; });
}

void PerFrameHost::Update() {
  const std::shared_ptr<FrameCallbacks> callbacks = callbacks_;  // a callback may replace them
  callbacks->RunAll();
}

}  // namespace Halvora
