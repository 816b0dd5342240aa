/*
 * Hands a message to whichever world is current at the call; without one it is dropped, not kept.
 */
#include "platform/sdks/NativeMessages.h"

#include "platform/engine/World.h"

namespace rv {

bool NativeMessages::Send(const NativeMessage& message) {
  World* world = World::Current();
  if (world == nullptr) return false;
  return world->SendMessageTo(message.objectName, message.method, message.argument);
}

}  // namespace rv
