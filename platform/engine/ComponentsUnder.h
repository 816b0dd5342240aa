#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace rv {

// The T components of a root's active subtree, in the order ForEachComponentInChildren visits
// them, gathered again only when the root or the world's structure changed since the last call:
// a component that asks every frame walks the hierarchy only on frames after a change. The list
// is valid until the next structure change; read it, do not keep it.
template <class T>
class ComponentsUnder {
 public:
  const std::vector<T*>& Of(const GameObject& root) {
    const World& world = root.world();
    if (&root != root_ || &world != world_ || world.structureVersion() != version_) {
      found_.clear();
      root.ForEachComponentInChildren<T>(false,
                                         [&](T& component) { found_.push_back(&component); });
      root_ = &root;
      world_ = &world;
      version_ = world.structureVersion();
    }
    return found_;
  }

 private:
  const GameObject* root_ = nullptr;
  const World* world_ = nullptr;
  std::uint64_t version_ = 0;
  std::vector<T*> found_;
};

}  // namespace rv
