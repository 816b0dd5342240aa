/*
 * Turns a distance along a list of points into a position and direction by walking the segments in
 * order. Both public queries start from LivePoints, but the total length is kept after its first
 * computation.
 */
#include "game/track/SimpleVectorPath.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game {

std::vector<glm::vec3> SimpleVectorPath::LivePoints() const {
  std::vector<glm::vec3> live;
  live.reserve(points.size());
  for (const auto& point : points) {
    // An empty or dead reference is dropped, and its neighbours are then joined by a straight
    // line.
    if (point) live.push_back(point->transform().position());
  }
  return live;
}

float SimpleVectorPath::totalLength() {
  // Any real length is at least zero, so a negative value can only mean not computed; a zero
  // length is cached as well.
  if (cachedLength_ < 0.0f) {
    const std::vector<glm::vec3> live = LivePoints();
    float length = 0.0f;
    for (std::size_t i = 1; i < live.size(); ++i) length += glm::distance(live[i - 1], live[i]);
    cachedLength_ = length;
  }
  return cachedLength_;
}

SimpleVectorPath::PositionAndDirection SimpleVectorPath::GetPositionAndDirection(float distance) {
  const std::vector<glm::vec3> live = LivePoints();
  if (live.empty()) return {transform().position(), glm::vec3(0.0f)};
  const float wanted = std::clamp(distance, 0.0f, totalLength());
  PositionAndDirection result{live.front(), glm::vec3(0.0f)};
  float walked = 0.0f;
  for (std::size_t i = 1; i < live.size(); ++i) {
    const float length = glm::distance(live[i - 1], live[i]);
    if (length <= 0.0f) continue;
    result.direction = (live[i] - live[i - 1]) / length;
    // With points at x 0, 3 and 7 and a distance of 5, the first segment leaves walked at 3, and
    // the second gives 3 + 2 = 5.
    if (walked + length >= wanted) {
      result.position = live[i - 1] + result.direction * (wanted - walked);
      return result;
    }
    walked += length;
    result.position = live[i];
  }
  // Past the last segment (rounding): the last point, the last segment's direction.
  result.position = live.back();
  return result;
}

}  // namespace game
