/*
 * Turns trigger contacts into reports to the racer behind the collider: reach for as long as the
 * contact lasts, leave when it ends. Colliders without a racer are ignored.
 */
#include "game/obstacles/GenericObstacle.h"

#include "game/racers/BaseCharacter.h"
#include "game/racers/ObstacleUtil.h"

namespace game {

void GenericObstacle::OnTriggerStay(rv::Collider& other) {
  if (BaseCharacter* racer = ObstacleUtil::FindRacer(other)) {
    racer->OnReachObstacle(ObstacleUtil::SegmentObject(gameObject()), power);
  }
}

void GenericObstacle::OnTriggerExit(rv::Collider& other) {
  if (BaseCharacter* racer = ObstacleUtil::FindRacer(other)) {
    racer->OnLeaveObstacle(ObstacleUtil::SegmentObject(gameObject()), power);
  }
}

}  // namespace game
