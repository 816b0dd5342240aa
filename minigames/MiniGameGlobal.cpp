/*
 * Looks up mini-game entries by id and keeps the class-wide instance on the first asset enabled
 * until that one is destroyed.
 */
#include "minigames/MiniGameGlobal.h"

#include "platform/engine/Console.h"

namespace minigames {

rv::Ref<MiniGameGlobal> MiniGameGlobal::instance;

MetaData* MiniGameGlobal::Find(const std::string& id) {
  for (MetaData& entry : list) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

void MiniGameGlobal::OnEnable() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    rv::Console::Error("There is more than one MiniGameList in the project!", &gameObject());
  }
}

void MiniGameGlobal::OnDestroy() {
  // A rejected second asset leaves the instance untouched.
  if (instance.get() == this) instance = nullptr;
}

}  // namespace minigames
