#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace minigames {

// The short reward moment at the end of a mini-game: when the current game completes, `panel`
// (hidden until then) shows for `seconds` of real time while the next game comes in. Follows the
// manager's class-wide events from creation to destruction, so it may live in the host scene.
class UIMiniGameReward final : public rv::Component {
 public:
  rv::Ref<rv::GameObject> panel;
  float seconds = 1.5f;

  UIMiniGameReward();
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Show();
  bool showing() const { return showing_; }

 private:
  bool showing_ = false;
  double hideAt_ = 0.0;  // real time
  rv::Subscription onGameComplete_;
};

}  // namespace minigames
