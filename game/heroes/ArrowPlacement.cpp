/*
 * Looks up the active model anew each frame, so the marker follows a model switch without being
 * told.
 */
#include "game/heroes/ArrowPlacement.h"

#include "game/heroes/RizuvIzerModel.h"

namespace game {

void ArrowPlacement::Update() {
  if (!models) return;
  const HeroModel* active = models->activeModel();
  if (active == nullptr || !active->head) return;
  transform().SetPosition(active->head->transform().position() + offset);
}

}  // namespace game
