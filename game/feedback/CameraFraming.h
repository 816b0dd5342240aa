#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentsUnder.h"
#include "platform/engine/MeshRenderer.h"

namespace rv {
class Camera;
}  // namespace rv

namespace game {

// Bands of the frame's height at its top and bottom edges that framed shapes must keep out of.
struct FrameBands {
  float top = 0.0f;
  float bottom = 0.0f;
};

// Keeps both racers in the picture: after the rig has placed and aimed the camera, pulls the
// camera back along its view axis just far enough that every shape of the player's racer and of
// the rival lies inside the frame with `margin` (a fraction of the frame's width) on every side
// and out of the HUD's bands, `hudTop` and `hudBottom` (fractions of the frame's height), up to
// `maxPullBack` world units. It pulls back at once and comes forward again at `returnSpeed` units
// per second, so the picture does not pump. The view's angle stays the scene's. On the camera's
// object, after the rig in creation order.
class CameraFraming final : public rv::Component {
 public:
  CameraFraming() : Component(rv::kLateUpdate) {}

  float margin = 0.05f;
  float hudTop = 0.0f;
  float hudBottom = 0.0f;
  float maxPullBack = 40.0f;
  float returnSpeed = 8.0f;

  void LateUpdate() override;

  float pulledBack() const { return pulledBack_; }

 private:
  // How much further back along its view axis the camera must move (negative: how much nearer it
  // may come) so that the shapes of the racers lie inside its frame with the margin, out of the
  // HUD's bands; 0 when there are no shapes.
  float PullBackFor(const rv::Camera& camera);

  float pulledBack_ = 0.0f;
  // The racers' shapes, one list per racer: the player's first, then the rivals'.
  std::vector<rv::ComponentsUnder<rv::MeshRenderer>> racerShapes_;
};

}  // namespace game
