#pragma once

#include <glm/mat4x4.hpp>
#include <string_view>

namespace rv {

// A draw-time pose for a racer model whose animator is in `state`, `normalizedTime` into its
// clip (as Animator::normalizedTime gives it). The matrix works in the model's own space (y up,
// z forward, origin at the feet) and goes between the model's transform and its parts. The
// identity for states without a pose (idle, unknown). The engine's clips carry no curves; this
// is what makes a racer's state readable on screen.
glm::mat4 StatePose(std::string_view state, float normalizedTime);

}  // namespace rv
