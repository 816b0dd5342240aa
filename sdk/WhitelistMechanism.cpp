/*
 * Awake claims one shared slot, which Instance reads.
 */
#include "sdk/WhitelistMechanism.h"

#include "platform/engine/Ref.h"

namespace sdk {
namespace {

rv::Ref<WhitelistMechanism>& Slot() {
  static rv::Ref<WhitelistMechanism> instance;
  return instance;
}

}  // namespace

WhitelistMechanism* WhitelistMechanism::Instance() { return Slot().get(); }

void WhitelistMechanism::Awake() { Slot() = *this; }

void WhitelistMechanism::OnDestroy() {
  // An older object destroyed after a newer one woke must leave the newer one's registration
  // alone.
  if (Slot().get() == this) Slot() = nullptr;
}

}  // namespace sdk
