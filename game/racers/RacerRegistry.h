#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// The live racers as scene objects, for code that must reach them without knowing the racer
// classes (the level loop destroys them at every reset and measures the player's progress).
// The racer components fill it: the player racer calls SetPlayer on creation (the newest one
// wins), an AI racer calls AddAI on creation and RemoveAI on destruction. The handles read as
// none once their object is gone, so a racer never has to clear a slot its successor holds.
// Main thread only.
class RacerRegistry {
 public:
  RacerRegistry() = delete;

  static rv::Ref<rv::GameObject> Player() { return player_; }
  static void SetPlayer(rv::Ref<rv::GameObject> player) { player_ = player; }

  // A copy, in creation order, without objects that are gone.
  static std::vector<rv::Ref<rv::GameObject>> AIRacers() {
    std::vector<rv::Ref<rv::GameObject>> live;
    for (const auto& racer : ai_) {
      if (racer) live.push_back(racer);
    }
    return live;
  }
  static void AddAI(rv::Ref<rv::GameObject> racer) { ai_.push_back(racer); }
  static void RemoveAI(rv::Ref<rv::GameObject> racer) {
    std::erase_if(ai_,
                  [&](const rv::Ref<rv::GameObject>& entry) { return entry == racer || !entry; });
  }

  // Forgets every racer. Tests only.
  static void ResetForTests() {
    player_ = nullptr;
    ai_.clear();
  }

 private:
  inline static rv::Ref<rv::GameObject> player_;
  inline static std::vector<rv::Ref<rv::GameObject>> ai_;
};

}  // namespace game
