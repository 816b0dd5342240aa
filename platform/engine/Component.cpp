/*
 * Gives components their shortcuts to the owning object and its world, which does the real work
 * for enabling and routines, and keeps a per-component list of handlers callable by name.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace rv {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return gameObject_->world(); }

// The world hears only of real changes, and the flag is already new when it does.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy() && !pendingDestroy_;
}

RoutineId Component::StartRoutine(Routine routine) {
  return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { world().routines().Stop(id); }

void Component::StopAllRoutines() { world().routines().StopAllOf(*this); }

void Component::RegisterMessage(std::string method,
                                std::function<void(const MessageArg&)> handler) {
  messages_.emplace_back(std::move(method), std::move(handler));
}

// Handlers are searched in registration order and the first match ends the search, so a second one
// registered under the same name is never reached.
bool Component::ReceiveMessage(std::string_view method, const MessageArg& arg) {
  for (auto& [name, handler] : messages_) {
    if (name == method) {
      handler(arg);
      return true;
    }
  }
  return false;
}

}  // namespace rv
