#pragma once

#include <memory>
#include <stdexcept>

#include "platform/engine/WorldLocal.h"

namespace rv {

// The slot of one native service in each world: what the platform installed there, else the
// world's own BuiltIn stand-in (made on first use). Without a world the accessor answers with a
// BuiltIn of its own and installing is refused. Main thread only.
template <class Interface, class BuiltIn>
class NativeService {
 public:
  static Interface& Current() {
    Slot* slot = WorldLocal<Slot>::OfCurrentWorld();
    if (slot == nullptr) {
      static BuiltIn withoutWorld;
      return withoutWorld;
    }
    if (slot->installed != nullptr) return *slot->installed;
    if (!slot->builtIn) slot->builtIn = std::make_unique<BuiltIn>();
    return *slot->builtIn;
  }

  // Installs `service` (not owned; it must outlive the world or be replaced first) in the current
  // world and returns the one it replaces; nullptr goes back to the built-in one. Throws
  // std::logic_error without a world.
  static Interface* Install(Interface* service) {
    Slot& slot = WorldLocal<Slot>::OfCurrentWorldToInstall("A native service");
    Interface* previous = &Current();
    slot.installed = service;
    return previous;
  }

 private:
  struct Slot {
    Interface* installed = nullptr;
    std::unique_ptr<BuiltIn> builtIn;
  };
};

}  // namespace rv
