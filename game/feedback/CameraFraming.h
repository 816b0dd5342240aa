#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace rv {
class Camera;
class GameObject;
}  // namespace rv

namespace game {

// Keeps both racers in the picture without moving the camera: after the rig has placed it, widens
// the camera's vertical field of view just enough that every shape of the player's racer and of
// the rival lies inside the frame with `margin` (a fraction of the frame's width) on every side,
// from `baseFieldOfView` (the scene's, read on the first frame) up to `maxFieldOfView`. It widens
// at once and narrows back at `narrowSpeed` degrees per second, so the picture does not pump.
// On the camera's object, after the rig in creation order.
class CameraFraming final : public rv::Component {
 public:
  CameraFraming() : Component(rv::kLateUpdate) {}

  float margin = 0.05f;
  float maxFieldOfView = 100.0f;
  float narrowSpeed = 20.0f;

  void Start() override;
  void LateUpdate() override;

  // The least vertical field of view, in degrees, that holds the shapes under `racers` inside the
  // camera's frame with the margin; 0 when none lies in front of the camera.
  static float FieldOfViewFor(const rv::Camera& camera, const std::vector<rv::GameObject*>& racers,
                              float margin);

 private:
  float baseFieldOfView_ = 0.0f;
};

}  // namespace game
