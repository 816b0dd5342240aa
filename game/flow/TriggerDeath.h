#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// A volume below the track where a racer can fall. The player's racer falling in loses the race
// at once (PLAYER_DIED); the AI's is put back at the respawn point's x and y in its own lane and
// carries on.
class TriggerDeath final : public rv::Component {
 public:
  // Scene data.
  rv::Ref<rv::GameObject> respawnPoint;

  void OnTriggerEnter(rv::Collider& other) override;

  // Content rule: the respawn point must be set. One line, or none when fine.
  std::optional<std::string> Validate() const;

 private:
  bool reportedMissing_ = false;
};

}  // namespace game
