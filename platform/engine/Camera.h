#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Texture.h"

namespace rv {

class World;

// A view into the world: looks along its object's forward axis (+Z), up along +Y. Screen points
// are in pixels from the bottom-left corner; their z is the distance in front of the camera along
// its forward axis. The pixel size is the target texture's, else the screen's (SetScreenSize, set
// by the front end or a test; 1080 x 1920 until set). Main thread only.
class Camera final : public Component {
 public:
  Camera();
  ~Camera() override;

  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first enabled camera (in creation order) tagged "MainCamera", else the first enabled
  // camera, of the current world (or the given one); nullptr when there is none.
  static Camera* main();
  static Camera* main(const World& world);
  // The number of enabled cameras of the world.
  static int allCamerasCount(const World& world);

  static void SetScreenSize(int width, int height);
  static glm::ivec2 screenSize();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Camera space as the front end wants it: right-handed, looking down -Z.
  glm::mat4 worldToCameraMatrix() const;
  // OpenGL clip space (depth -1..1).
  glm::mat4 projectionMatrix() const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // The ray from the near plane through the pixel (perspective: from the eye's direction;
  // orthographic: along the forward axis).
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const {
    return ScreenPointToRay(glm::vec2(screen));
  }

  // Whether objects on that layer (0..31) are drawn by this camera.
  bool DrawsLayer(int layer) const;

  void OnEnable() override;
  void OnDisable() override;

  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float fieldOfView = 60.0f;  // vertical, in degrees
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  std::uint32_t cullingMask = 0xffffffffu;
  float depth = 0.0f;  // drawing order among cameras, lowest first
  TextureRef targetTexture;

 private:
  // Half extents of the view at distance 1 (perspective) or of the view (orthographic).
  glm::vec2 HalfExtents() const;

  std::uint64_t creationOrder_;
};

}  // namespace rv
