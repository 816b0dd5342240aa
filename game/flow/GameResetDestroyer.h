#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace game {

// Removes the object it sits on at the next reset: for objects created during a level that must
// vanish when the next one is prepared. Unsubscribes when destroyed.
class GameResetDestroyer final : public rv::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Destroys this object (at the end of the frame).
  void DestroyObject();

 private:
  rv::Subscription onReset_;
};

}  // namespace game
