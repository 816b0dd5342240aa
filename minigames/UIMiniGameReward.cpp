/*
 * Shows a panel when a mini-game completes and hides it again from the per-frame update, once a
 * real-time deadline has passed.
 */
#include "minigames/UIMiniGameReward.h"

#include "minigames/MiniGameManager.h"
#include "platform/engine/World.h"

namespace minigames {

UIMiniGameReward::UIMiniGameReward() : rv::Component(rv::kUpdate) {}

void UIMiniGameReward::Awake() {
  if (panel) panel->SetActive(false);
  rv::Ref<UIMiniGameReward> self(this);
  onGameComplete_ = MiniGameManager::onGameComplete.Subscribe([self](EventContext&) {
    if (self) self->Show();
  });
}

void UIMiniGameReward::Show() {
  showing_ = true;
  // Completing again while the panel shows moves the deadline: with 1.5 seconds, completions at
  // 10.0 and 11.0 hide it at 12.5.
  hideAt_ = world().time().realtimeSinceStartup() + seconds;
  if (panel) panel->SetActive(true);
}

void UIMiniGameReward::Update() {
  if (!showing_ || world().time().realtimeSinceStartup() < hideAt_) return;
  showing_ = false;
  if (panel) panel->SetActive(false);
}

void UIMiniGameReward::OnDestroy() { onGameComplete_.Reset(); }

}  // namespace minigames
