#pragma once

#include <glm/vec3.hpp>

#include "game/core/GameEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// Celebrates the racer that won the race: when it ends, the `burst` effects (a node with a
// particle system, played once with those of its children) go off over the winner and the
// `crown` shows above the winner's head, following it, until the next reset. A fall has no
// winner and nothing is shown. Drawing only: the effects draw from their own generators and no
// racer or event is touched. Main thread only.
class WinCelebration final : public rv::Component {
 public:
  WinCelebration() : Component(rv::kLateUpdate) {}

  rv::Ref<rv::GameObject> burst;            // scene data
  rv::Ref<rv::GameObject> crown;            // scene data
  glm::vec3 burstOffset{0.0f, 1.5f, 0.0f};  // from the winner's feet
  glm::vec3 crownOffset{0.0f, 3.4f, 0.0f};

  // The racer being celebrated; null between races.
  rv::GameObject* winner() const { return winner_.get(); }

  // Creation: hides the crown, subscribes to the end of the race and to the reset.
  void Awake() override;
  // Keeps the crown over the winner.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Celebrate(LevelCompleteState state);
  void EndCelebration();

  rv::Ref<rv::GameObject> winner_;
  rv::Subscription onLevelComplete_;
  rv::Subscription onReset_;
};

}  // namespace game
