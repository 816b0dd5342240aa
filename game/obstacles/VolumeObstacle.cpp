/*
 * Turns trigger callbacks into racer reports: a racer found behind the collider is told the
 * obstacle object and power(), and both the stay and the exit report take that object from
 * ReportedObject.
 */
#include "game/obstacles/VolumeObstacle.h"

#include "game/racers/BaseCharacter.h"
#include "game/racers/ObstacleUtil.h"
#include "platform/engine/Console.h"

namespace game {

void VolumeObstacle::OnTriggerStay(rv::Collider& other) {
  if (BaseCharacter* racer = ObstacleUtil::FindRacer(other)) {
    racer->OnReachObstacle(ReportedObject(), power());
  }
}

void VolumeObstacle::OnTriggerExit(rv::Collider& other) {
  if (BaseCharacter* racer = ObstacleUtil::FindRacer(other)) {
    racer->OnLeaveObstacle(ReportedObject(), power());
  }
}

std::optional<std::string> VolumeObstacle::Validate() const {
  if (obstacle) return std::nullopt;
  return "obstacle volume '" + gameObject().name() + "' has no obstacle object";
}

rv::GameObject& VolumeObstacle::ReportedObject() {
  if (rv::GameObject* body = obstacle.get()) return *body;
  // Reports repeat on every physics step, so the flag keeps the error to one line.
  if (!reportedMissing_) {
    reportedMissing_ = true;
    rv::Console::Error("obstacle volume has no obstacle object; reporting itself instead",
                       &gameObject());
  }
  return gameObject();
}

}  // namespace game
