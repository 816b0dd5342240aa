/*
 * Keeps a world's pose functions in one table keyed by state name, read back at draw time.
 */
#include "platform/engine/StatePoses.h"

#include <memory>

#include "platform/engine/World.h"

namespace rv {

StatePoses& StatePoses::Of(World& world) {
  if (StatePoses* poses = world.GetSystem<StatePoses>()) return *poses;
  return world.AddSystem(std::make_unique<StatePoses>());
}

const StatePoses* StatePoses::Find(const World& world) { return world.GetSystem<StatePoses>(); }

void StatePoses::Add(std::string state, Pose pose) { poses_[std::move(state)] = std::move(pose); }

glm::mat4 StatePoses::At(std::string_view state, float normalizedTime) const {
  // The map's transparent std::less<> comparator lets the string_view be looked up without
  // building a std::string.
  const auto found = poses_.find(state);
  return found != poses_.end() ? found->second(normalizedTime) : glm::mat4(1.0f);
}

}  // namespace rv
