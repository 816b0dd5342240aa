/*
 * Measures a segment's step along the track as the world-space offset between its two markers.
 */
#include "game/track/SimpleTrackSegment.h"

namespace game {

glm::vec3 SimpleTrackSegment::Advance() const {
  if (!HasMarkers()) return glm::vec3(0.0f);
  return endPoint->transform().position() - startPoint->transform().position();
}

}  // namespace game
