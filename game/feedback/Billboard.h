#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// Keeps its node facing the way the main camera faces, every frame. Main thread only.
class Billboard final : public rv::Component {
 public:
  Billboard() : Component(rv::kUpdate) {}

  // The main camera's node, found on creation (and on later frames while there is none).
  rv::Ref<rv::GameObject> cam;

  void Awake() override;
  void Update() override;

 private:
  void FindCamera();
};

}  // namespace game
