#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace minigames {

// A marker inside a mini-game scene for objects that exist only while the scene is edited or
// opened on its own: it destroys or activates its target when its object is created.
class MiniGameDummyObject final : public rv::Component {
 public:
  enum class Behaviour : std::int32_t { DESTROY_ON_AWAKE = 0, ACTIVATE_ON_AWAKE = 1 };

  rv::Ref<rv::GameObject> target;  // its own object when left empty in the scene data
  Behaviour behaviour = Behaviour::DESTROY_ON_AWAKE;

  // DESTROY_ON_AWAKE destroys the target. ACTIVATE_ON_AWAKE activates it, unless a mini-game
  // manager exists and a DESTROY_ON_AWAKE dummy sits on this object or an ancestor.
  void Awake() override;

 private:
  rv::GameObject* Target() const;
  bool UnderDestroyingDummy() const;
};

}  // namespace minigames
