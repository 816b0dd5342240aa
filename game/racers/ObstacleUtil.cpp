/*
 * Stateless helpers that obstacle and trigger volumes call to find the racer or track segment
 * behind an object, set and query physics layers by name, and start a punch clip. Both layer
 * functions resolve names through one lookup, so an unknown name is reported once whichever of
 * them asked.
 */
#include "game/racers/ObstacleUtil.h"

#include <set>
#include <string>

#include "game/racers/BaseCharacter.h"
#include "game/track/SimpleTrackSegment.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

namespace {

int FindLayer(std::string_view layerName) {
  const int layer = rv::TypeRegistry::Global().FindLayer(layerName);
  if (layer < 0) {
    static std::set<std::string, std::less<>> reported;
    // insert().second is true just for a name not yet in the set, which keeps repeated calls from
    // flooding the console.
    if (reported.insert(std::string(layerName)).second) {
      rv::Console::Error("physics layer '" + std::string(layerName) +
                         "' is not registered: name it in the layer table before loading content");
    }
  }
  return layer;
}

}  // namespace

BaseCharacter* ObstacleUtil::FindRacer(const rv::Collider& collider) {
  return collider.gameObject().GetComponentInParent<BaseCharacter>();
}

rv::GameObject& ObstacleUtil::SegmentObject(rv::GameObject& object) {
  if (auto* segment = object.GetComponentInParent<SimpleTrackSegment>(true)) {
    return segment->gameObject();
  }
  return object;
}

void ObstacleUtil::SetLayer(rv::GameObject& object, std::string_view layerName) {
  const int layer = FindLayer(layerName);
  if (layer >= 0) object.SetLayer(layer);
}

std::uint32_t ObstacleUtil::LayerMask(std::string_view layerName) {
  const int layer = FindLayer(layerName);
  // A layer index becomes a single bit: layer 3 gives 8.
  return layer < 0 ? 0u : (1u << layer);
}

void ObstacleUtil::PlayPunch(rv::Animator& anim) {
  // From 1.0 on the clip has played through, so the next report may start it again.
  if (anim.IsInState("Smash") && anim.normalizedTime() < 1.0f) return;
  anim.Play("Smash");
}

bool ObstacleUtil::IsAI(const BaseCharacter& racer) { return racer.isAI; }

}  // namespace game
