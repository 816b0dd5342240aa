/*
 * Keeps a per-world table of looks by shader name; Of creates the table when missing, while Find
 * only looks.
 */
#include "platform/engine/RevealLooks.h"

#include <memory>

#include "platform/engine/World.h"

namespace rv {

RevealLooks& RevealLooks::Of(World& world) {
  if (RevealLooks* looks = world.GetSystem<RevealLooks>()) return *looks;
  return world.AddSystem(std::make_unique<RevealLooks>());
}

const RevealLooks* RevealLooks::Find(const World& world) { return world.GetSystem<RevealLooks>(); }

void RevealLooks::Add(std::string shader, Look look) {
  looks_[std::move(shader)] = std::move(look);
}

const RevealLooks::Look* RevealLooks::For(std::string_view shader) const {
  // The map's transparent comparison finds the key without building a std::string.
  const auto found = looks_.find(shader);
  return found != looks_.end() ? &found->second : nullptr;
}

}  // namespace rv
