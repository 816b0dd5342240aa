#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Physics.h"

namespace game {

// Drags over the world with the primary pointer: a press (not on an interface element) begins a
// drag, and every frame until the release a ray from the main camera through the pointer, up to
// kRayLength, reports the point it hits on raycastMask; optionally this object follows that
// point. A frame whose ray hits nothing (or that has no main camera) reports nothing, and the drag
// goes on. Main thread only.
class SimpleRaycastDragger final : public rv::Component {
 public:
  SimpleRaycastDragger() : Component(rv::kUpdate) {}

  static constexpr float kRayLength = 100.0f;

  rv::Event<> onDragBegin;
  rv::Event<> onDragFinish;
  rv::Event<glm::vec3> onDrag;  // the world point under the pointer

  std::uint32_t raycastMask = rv::kAllLayers;  // scene data: physics layers the ray can hit
  bool moveThisTransform = false;              // scene data: follow the hit point
  glm::vec3 positionOffset{0.0f};              // scene data: added to the hit point when following
  bool mouseDown = false;

  bool isDragging() const { return mouseDown; }

  void Update() override;

 private:
  void DragTo(glm::vec2 pointer);
};

}  // namespace game
