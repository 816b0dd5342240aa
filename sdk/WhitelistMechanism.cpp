/*
 * Keeps one instance slot per world, filled by Awake and emptied by OnDestroy; Instance gives null
 * without a slot.
 */
#include "sdk/WhitelistMechanism.h"

#include "platform/engine/Ref.h"
#include "platform/engine/WorldLocal.h"

namespace sdk {
namespace {

struct InstanceSlot {
  rv::Ref<WhitelistMechanism> instance;
};

rv::Ref<WhitelistMechanism>& Slot(rv::World& world) {
  return rv::WorldLocal<InstanceSlot>::Of(world).instance;
}

}  // namespace

WhitelistMechanism* WhitelistMechanism::Instance() {
  InstanceSlot* slot = rv::WorldLocal<InstanceSlot>::OfCurrentWorld();
  return slot != nullptr ? slot->instance.get() : nullptr;
}

void WhitelistMechanism::Awake() { Slot(world()) = *this; }

void WhitelistMechanism::OnDestroy() {
  // One that a later Awake has replaced must not clear its successor's slot.
  if (Slot(world()).get() == this) Slot(world()) = nullptr;
}

}  // namespace sdk
