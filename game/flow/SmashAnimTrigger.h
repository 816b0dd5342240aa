#pragma once

#include "platform/engine/Component.h"

namespace game {

// A volume ahead of a smash obstacle: the first racer inside it whose hero has SMASH plays its
// smash animation in anticipation. Plays once. Only a racer on the collider's own object counts.
class SmashAnimTrigger final : public rv::Component {
 public:
  bool animPlayed = false;

  void OnTriggerStay(rv::Collider& other) override;
};

}  // namespace game
