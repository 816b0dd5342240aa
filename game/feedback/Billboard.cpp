/*
 * Turns its node to the main camera's forward direction every frame, looking the camera up again
 * while the reference is empty.
 */
#include "game/feedback/Billboard.h"

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"

namespace game {

void Billboard::Awake() { FindCamera(); }

void Billboard::Update() {
  if (!cam) FindCamera();
  const rv::GameObject* camera = cam.get();
  if (camera == nullptr) return;
  // Copies the direction instead of aiming at the camera's position, so all billboards stay
  // parallel.
  transform().SetForward(camera->transform().forward());
}

void Billboard::FindCamera() {
  if (rv::Camera* main = rv::Camera::main(world())) cam = &main->gameObject();
}

}  // namespace game
