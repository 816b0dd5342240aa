#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Ref.h"

namespace game {

// A straight line between a moving node and a fixed point, drawn by a line renderer on the same
// object: the swing web (white), and through its subclasses the black web and the laser beam.
// Set point1 and point2 right after adding it; the line is set up on its first frame and follows
// point1 every frame after.
class Web : public rv::Component {
 public:
  Web();

  rv::Ref<rv::LineRenderer> line;  // found on start
  rv::Ref<rv::GameObject> point1;  // the first end follows this node
  glm::vec3 point2{0.0f};          // the second end, in world space

  void Start() override;
  void Update() override;

  static constexpr float kWidth = 0.1f;
  // The engine's plain unlit single-colour shader.
  static constexpr std::string_view kShader = "Unlit/Color";

 protected:
  virtual rv::Color LineColor() const;

 private:
  void UpdatePoints();
};

}  // namespace game
