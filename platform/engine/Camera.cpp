/*
 * Keeps one process-wide list of enabled cameras, in creation order, and converts points between
 * world, viewport and screen space. OnEnable and OnDisable edit the list; main() and
 * allCamerasCount() filter it by world. The conversions share HalfExtents() and the pixel size, so
 * ScreenToWorldPoint undoes WorldToScreenPoint while the camera's settings stay the same. In
 * perspective the extents hold at distance 1 and are multiplied by the depth; in orthographic mode
 * they apply at every depth.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace rv {
namespace {

// A portrait phone screen until the front end or a test says otherwise.
glm::ivec2 g_screenSize{1080, 1920};
std::uint64_t g_nextCreationOrder = 0;

// Enabled cameras of every world, in creation order.
std::vector<Camera*>& EnabledCameras() {
  // Function-local, so the list is constructed on first use, even if that happens during static
  // initialisation.
  static std::vector<Camera*> cameras;
  return cameras;
}

// Keeps a denominator away from zero with its sign.
float AwayFromZero(float value) {
  constexpr float kMin = 1e-6f;
  if (std::fabs(value) >= kMin) return value;
  return value < 0.0f ? -kMin : kMin;
}

}  // namespace

// The number is fixed for the camera's lifetime, so disabling and enabling it again does not
// change its place in the list.
Camera::Camera() : creationOrder_(g_nextCreationOrder++) {}

// Does nothing if OnDisable has already removed the camera; otherwise it keeps a dangling pointer
// out of the list.
Camera::~Camera() { std::erase(EnabledCameras(), this); }

void Camera::OnEnable() {
  auto& cameras = EnabledCameras();
  // A second entry would make allCamerasCount() count this camera twice.
  if (std::find(cameras.begin(), cameras.end(), this) != cameras.end()) return;
  // Inserts before the first camera created later: with 0 and 2 listed, enabling 1 puts it between
  // them.
  auto at = std::find_if(cameras.begin(), cameras.end(),
                         [&](const Camera* c) { return c->creationOrder_ > creationOrder_; });
  cameras.insert(at, this);
}

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::main() {
  World* world = World::Current();
  return world != nullptr ? main(*world) : nullptr;
}

Camera* Camera::main(const World& world) {
  Camera* first = nullptr;
  for (Camera* camera : EnabledCameras()) {
    if (&camera->world() != &world || !camera->isActiveAndEnabled()) continue;
    // A tagged camera wins at once, even over untagged ones created earlier; the first untagged
    // one is only the fallback.
    if (camera->gameObject().tag() == kMainCameraTag) return camera;
    if (first == nullptr) first = camera;
  }
  return first;
}

int Camera::allCamerasCount(const World& world) {
  return static_cast<int>(std::count_if(EnabledCameras().begin(), EnabledCameras().end(),
                                        [&](const Camera* c) { return &c->world() == &world; }));
}

void Camera::SetScreenSize(int width, int height) {
  // At least one pixel each way, because aspect() and the screen conversions divide by these.
  g_screenSize = {std::max(1, width), std::max(1, height)};
}

glm::ivec2 Camera::screenSize() { return g_screenSize; }

int Camera::pixelWidth() const {
  return targetTexture && targetTexture->width > 0 ? targetTexture->width : g_screenSize.x;
}

int Camera::pixelHeight() const {
  return targetTexture && targetTexture->height > 0 ? targetTexture->height : g_screenSize.y;
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

glm::vec2 Camera::HalfExtents() const {
  if (orthographic) return {orthographicSize * aspect(), orthographicSize};
  // At 60 degrees on a 1080 x 1920 target this is about 0.577, and the half width about 0.325.
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  return {halfHeight * aspect(), halfHeight};
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), transform().position()) *
                                  glm::mat4_cast(transform().rotation());
  // The object looks along +Z but the result must look down -Z, so z is negated last: a point 5
  // units ahead ends at z = -5. The object's scale takes no part.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    const glm::vec2 half = HalfExtents();
    return glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const glm::vec2 half = HalfExtents();
  // Points level with the eye would divide by zero here. The returned z is the unadjusted
  // distance, negative behind the camera.
  const float depthScale = orthographic ? 1.0f : AwayFromZero(local.z);
  return {local.x / (depthScale * half.x) * 0.5f + 0.5f,
          local.y / (depthScale * half.y) * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 viewport = WorldToViewportPoint(world);
  return {viewport.x * static_cast<float>(pixelWidth()),
          viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::vec2 half = HalfExtents();
  const float nx = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  const float ny = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  // In perspective a z of 0 therefore maps every pixel to the camera's own position.
  const float depthScale = orthographic ? 1.0f : screen.z;
  const glm::vec3 local{nx * half.x * depthScale, ny * half.y * depthScale, screen.z};
  return transform().position() + transform().rotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::vec2 half = HalfExtents();
  const float nx = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  const float ny = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  const glm::quat rotation = transform().rotation();
  const glm::vec3 position = transform().position();
  if (orthographic) {
    return {position + rotation * glm::vec3(nx * half.x, ny * half.y, nearClipPlane),
            rotation * glm::vec3(0.0f, 0.0f, 1.0f)};
  }
  // With z at 1, multiplying by nearClipPlane puts the origin exactly on the near plane; only the
  // direction is normalised.
  const glm::vec3 through{nx * half.x, ny * half.y, 1.0f};
  return {position + rotation * (through * nearClipPlane), glm::normalize(rotation * through)};
}

bool Camera::DrawsLayer(int layer) const {
  // The range is tested first because shifting a 32-bit value by 32 or more is undefined.
  return layer >= 0 && layer < 32 && ((cullingMask >> static_cast<unsigned>(layer)) & 1u) != 0;
}

}  // namespace rv
