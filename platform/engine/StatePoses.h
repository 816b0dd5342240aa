#pragma once

#include <functional>
#include <glm/mat4x4.hpp>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/WorldSystem.h"

namespace rv {

class World;

// Draw-time poses of animated models, by animator state name: the engine's clips carry no curves,
// so whoever names the states (the game) says how a model in each one looks. A pose gets the
// animator's normalizedTime and answers a matrix in the model's own space (y up, z forward, origin
// at the feet) that goes between the model's transform and its parts. States without a pose are
// drawn unposed. Filled when the world is set up; the front end reads it. Main thread only.
class StatePoses final : public WorldSystem {
 public:
  using Pose = std::function<glm::mat4(float normalizedTime)>;

  // The world's table, added on first use.
  static StatePoses& Of(World& world);
  // The world's table when it has one, else nullptr.
  static const StatePoses* Find(const World& world);

  // Sets (or replaces) the pose of a state.
  void Add(std::string state, Pose pose);
  // The pose of `state` at that time; the identity for a state without one.
  glm::mat4 At(std::string_view state, float normalizedTime) const;

 private:
  std::map<std::string, Pose, std::less<>> poses_;
};

}  // namespace rv
