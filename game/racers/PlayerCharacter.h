#pragma once

#include "game/core/WorldInstance.h"
#include "game/racers/BaseCharacter.h"
#include "platform/engine/Ref.h"

namespace game {

// The player's racer: the HUD's hero buttons call ChangeHero on it. Its template sets isAI false.
class PlayerCharacter final : public BaseCharacter {
 public:
  // The live player racer; replaced whenever a new one is created, none once it is gone.
  static WorldInstance<PlayerCharacter> instance;

  // Creation: the base creation, then becomes `instance`.
  void Awake() override;
};

}  // namespace game
