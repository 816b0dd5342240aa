#include "game/feedback/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "game/racers/AICharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/World.h"

namespace game {
namespace {

constexpr float kDegrees = 57.2957795f;
// Points closer than this in front of the camera cannot be framed by widening.
constexpr float kNearest = 0.05f;

// The largest vertical half-extent tangent a shape's corner needs, in camera space.
float NeededHalfTangent(const rv::MeshRenderer& mesh, const glm::mat4& toCamera, float aspect,
                        float inset) {
  const glm::mat4 toView = toCamera * mesh.transform().localToWorldMatrix();
  float needed = 0.0f;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                         (corner & 4) ? 0.5f : -0.5f);
    const glm::vec3 view(toView * glm::vec4(mesh.center + mesh.size * sign, 1.0f));
    const float depth = std::max(-view.z, kNearest);  // camera space looks down -Z
    needed = std::max(
        {needed, std::abs(view.y) / depth / inset, std::abs(view.x) / depth / aspect / inset});
  }
  return needed;
}

}  // namespace

float CameraFraming::FieldOfViewFor(const rv::Camera& camera,
                                    const std::vector<rv::GameObject*>& racers, float margin) {
  const float aspect = camera.aspect();
  // A margin of m of the width leaves 1 - 2m of the half-width (and of the half-height, by the
  // same pixels) for the shapes.
  const float widthInset = std::max(0.1f, 1.0f - 2.0f * margin);
  const float heightInset = std::max(0.1f, 1.0f - 2.0f * margin * aspect);
  const float inset = std::min(widthInset, heightInset);
  const glm::mat4 toCamera = camera.worldToCameraMatrix();
  float needed = 0.0f;
  for (const rv::GameObject* racer : racers) {
    if (racer == nullptr) continue;
    for (const rv::MeshRenderer* mesh : racer->GetComponentsInChildren<rv::MeshRenderer>()) {
      if (mesh->enabled())
        needed = std::max(needed, NeededHalfTangent(*mesh, toCamera, aspect, inset));
    }
  }
  return needed > 0.0f ? 2.0f * std::atan(needed) * kDegrees : 0.0f;
}

void CameraFraming::Start() {
  if (const rv::Camera* camera = gameObject().GetComponent<rv::Camera>())
    baseFieldOfView_ = camera->fieldOfView;
}

void CameraFraming::LateUpdate() {
  rv::Camera* camera = gameObject().GetComponent<rv::Camera>();
  if (camera == nullptr || camera->orthographic) return;
  std::vector<rv::GameObject*> racers;
  if (PlayerCharacter* player = PlayerCharacter::instance.In(world()).get())
    racers.push_back(&player->gameObject());
  for (const rv::Ref<AICharacter>& rival : AICharacter::objects.In(world())) {
    if (rival) racers.push_back(&rival->gameObject());
  }
  const float wanted =
      std::clamp(FieldOfViewFor(*camera, racers, margin), baseFieldOfView_, maxFieldOfView);
  const float narrowed = camera->fieldOfView - narrowSpeed * world().time().unscaledDeltaTime();
  camera->fieldOfView = std::max(wanted, std::min(camera->fieldOfView, narrowed));
}

}  // namespace game
