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
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/World.h"

namespace game {
namespace {

constexpr float kRadians = 0.0174532925f;
constexpr float kNone = -std::numeric_limits<float>::infinity();

// The tangents of the frame's half-extents that shapes may use, from the centre outwards.
struct Reach {
  float sides;
  float up;
  float down;
};

// Moving the camera back by D along its view axis leaves a point's sideways and vertical offsets
// as they are and adds D to its depth, so each corner asks for |offset| / reach - depth.
float NeededPullBack(const rv::MeshRenderer& mesh, const glm::mat4& toCamera, const Reach& reach) {
  const glm::mat4 toView = toCamera * mesh.transform().localToWorldMatrix();
  float needed = kNone;
  for (int corner = 0; corner < rv::MeshRenderer::kCorners; ++corner) {
    const glm::vec3 view(toView * glm::vec4(mesh.LocalCorner(corner), 1.0f));
    const float depth = -view.z;  // camera space looks down -Z
    const float vertical = std::abs(view.y) / (view.y > 0.0f ? reach.up : reach.down);
    needed = std::max({needed, vertical - depth, std::abs(view.x) / reach.sides - depth});
  }
  return needed;
}

}  // namespace

float CameraFraming::PullBackFor(const rv::Camera& camera,
                                 const std::vector<rv::GameObject*>& racers, float margin,
                                 const FrameBands& bands) {
  const float halfHeight = std::tan(camera.fieldOfView * 0.5f * kRadians);
  const float aspect = camera.aspect();
  // A margin of m of the width leaves 1 - 2m of the half-width (and of the half-height, by the
  // same pixels) for the shapes; a band of b of the height at one edge takes 2b more of that half.
  const float widthShare = std::max(0.1f, 1.0f - 2.0f * margin);
  const float heightShare = std::max(0.1f, 1.0f - 2.0f * margin * aspect);
  const Reach reach{halfHeight * aspect * widthShare,
                    halfHeight * std::max(0.1f, heightShare - 2.0f * bands.top),
                    halfHeight * std::max(0.1f, heightShare - 2.0f * bands.bottom)};
  const glm::mat4 toCamera = camera.worldToCameraMatrix();
  float needed = kNone;
  for (const rv::GameObject* racer : racers) {
    if (racer == nullptr) continue;
    racer->ForEachComponentInChildren<rv::MeshRenderer>(false, [&](const rv::MeshRenderer& mesh) {
      if (mesh.enabled()) needed = std::max(needed, NeededPullBack(mesh, toCamera, reach));
    });
  }
  return needed == kNone ? 0.0f : needed;
}

void CameraFraming::LateUpdate() {
  const rv::Camera* camera = gameObject().GetComponent<rv::Camera>();
  if (camera == nullptr || camera->orthographic) return;
  std::vector<rv::GameObject*>& racers = racers_;  // reused every frame
  racers.clear();
  if (PlayerCharacter* player = PlayerCharacter::instance.In(world()).get())
    racers.push_back(&player->gameObject());
  for (const rv::Ref<AICharacter>& rival : AICharacter::objects.In(world())) {
    if (rival) racers.push_back(&rival->gameObject());
  }
  const float wanted = std::clamp(
      pulledBack_ + PullBackFor(*camera, racers, margin, {hudTop, hudBottom}), 0.0f, maxPullBack);
  const float nearer = pulledBack_ - returnSpeed * world().time().unscaledDeltaTime();
  const float next = std::max(wanted, std::min(pulledBack_, nearer));
  rv::Transform& node = transform();
  node.SetPosition(node.position() - node.forward() * (next - pulledBack_));
  pulledBack_ = next;
}

}  // namespace game
