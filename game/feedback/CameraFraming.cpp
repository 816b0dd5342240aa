#include "game/feedback/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <limits>

#include "game/racers/AICharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {
namespace {

constexpr float kRadians = 0.0174532925f;
constexpr float kNone = -std::numeric_limits<float>::infinity();

// The reciprocals of the tangents of the frame's half-extents that shapes may use, from the
// centre outwards.
struct Reach {
  float sides;
  float up;
  float down;
};

// Moving the camera back by D along its view axis leaves a point's sideways and vertical offsets
// as they are and adds D to its depth, so a point asks for |offset| / reach - depth. That is the
// largest of four forms linear in the point (the offset taken to each side: right, left, up,
// down), and a linear form's largest value over a box is its value at the centre plus its size
// along each half-edge. Camera space looks down -Z, so minus the depth is plus z.
float NeededPullBack(const rv::MeshRenderer& mesh, const glm::mat4& toCamera, const Reach& reach) {
  const glm::mat4 toWorld = mesh.transform().localToWorldMatrix();
  const glm::vec3 centre(toCamera * (toWorld * glm::vec4(mesh.center, 1.0f)));
  float right = reach.sides * centre.x + centre.z;
  float left = -reach.sides * centre.x + centre.z;
  float up = reach.up * centre.y + centre.z;
  float down = -reach.down * centre.y + centre.z;
  const glm::vec3 half = mesh.size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    const glm::vec3 edge(toCamera * (toWorld[axis] * half[axis]));
    right += std::abs(reach.sides * edge.x + edge.z);
    left += std::abs(-reach.sides * edge.x + edge.z);
    up += std::abs(reach.up * edge.y + edge.z);
    down += std::abs(-reach.down * edge.y + edge.z);
  }
  return std::max({right, left, up, down});
}

}  // namespace

float CameraFraming::PullBackFor(const rv::Camera& camera) {
  const float halfHeight = std::tan(camera.fieldOfView * 0.5f * kRadians);
  const float aspect = camera.aspect();
  // A margin of m of the width leaves 1 - 2m of the half-width (and of the half-height, by the
  // same pixels) for the shapes; a band of b of the height at one edge takes 2b more of that half.
  const float widthShare = std::max(0.1f, 1.0f - 2.0f * margin);
  const float heightShare = std::max(0.1f, 1.0f - 2.0f * margin * aspect);
  const Reach reach{1.0f / (halfHeight * aspect * widthShare),
                    1.0f / (halfHeight * std::max(0.1f, heightShare - 2.0f * hudTop)),
                    1.0f / (halfHeight * std::max(0.1f, heightShare - 2.0f * hudBottom))};
  const glm::mat4 toCamera = camera.worldToCameraMatrix();
  float needed = kNone;
  std::size_t racerIndex = 0;
  const auto frame = [&](const rv::GameObject& racer) {
    if (racerIndex == racerShapes_.size()) racerShapes_.emplace_back();
    for (const rv::MeshRenderer* mesh : racerShapes_[racerIndex++].Of(racer)) {
      if (mesh->enabled()) needed = std::max(needed, NeededPullBack(*mesh, toCamera, reach));
    }
  };
  if (const PlayerCharacter* player = PlayerCharacter::instance.In(world()).get())
    frame(player->gameObject());
  for (const rv::Ref<AICharacter>& rival : AICharacter::objects.In(world())) {
    if (rival) frame(rival->gameObject());
  }
  return needed == kNone ? 0.0f : needed;
}

void CameraFraming::LateUpdate() {
  const rv::Camera* camera = gameObject().GetComponent<rv::Camera>();
  if (camera == nullptr || camera->orthographic) return;
  const float wanted = std::clamp(pulledBack_ + PullBackFor(*camera), 0.0f, maxPullBack);
  const float nearer = pulledBack_ - returnSpeed * world().time().unscaledDeltaTime();
  const float next = std::max(wanted, std::min(pulledBack_, nearer));
  rv::Transform& node = transform();
  node.SetPosition(node.position() - node.forward() * (next - pulledBack_));
  pulledBack_ = next;
}

}  // namespace game
