#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class RizuvIzerModel;

// Keeps its object (a marker) above the head of the racer's active model.
class ArrowPlacement final : public rv::Component {
 public:
  ArrowPlacement() : rv::Component(rv::kUpdate) {}

  rv::Ref<RizuvIzerModel> models;
  glm::vec3 offset{0.0f};

  // Every frame: the active model's head position plus offset; stays put without one.
  void Update() override;
};

}  // namespace game
