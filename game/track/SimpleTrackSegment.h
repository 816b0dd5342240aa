#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// Sits on every segment template. The vector from startPoint to endPoint is how far the segment
// advances the track; a template keeps its startPoint at its own origin so that consecutive
// segments join without a gap.
class SimpleTrackSegment final : public rv::Component {
 public:
  rv::Ref<rv::GameObject> startPoint;
  rv::Ref<rv::GameObject> endPoint;

  // endPoint's world position minus startPoint's; zero when a marker is missing.
  glm::vec3 Advance() const;
  bool HasMarkers() const { return startPoint && endPoint; }
};

}  // namespace game
