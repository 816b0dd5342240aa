#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/UiFrame.h"

namespace rv {

class MeshRenderer;

// The outline on screen of a mesh renderer's primitive seen flat along the interface's depth
// axis: the convex hull, counter-clockwise, of points on the primitive's surface. `toFrame` takes
// the renderer's object space into the local units of `frame` (the interface element the model
// sits in). Fewer than three points when the primitive covers no area on screen.
std::vector<glm::vec2> SilhouetteOutline(const MeshRenderer& renderer, const glm::mat4& toFrame,
                                         const UiFrame& frame);

}  // namespace rv
