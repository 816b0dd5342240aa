#pragma once

#include <string>

#include "game/heroes/SuperPower.h"

namespace rv {
class World;
}

namespace game {

// The sprite names of the figures that teach the game: the hand that points at a hero button
// during an onboarding stop, the bubble beside a waiting racer (its body and a tail on either
// side), the ring of a pulsing hero button, and one symbol per power, drawn as the power badges
// of the hero buttons are.
inline constexpr const char* kHandPointerSprite = "icons/hand_pointer.png";
inline constexpr const char* kHintBubbleSprite = "icons/hint_bubble.png";
inline constexpr const char* kHintTailLeftSprite = "icons/hint_tail_left.png";
inline constexpr const char* kHintTailRightSprite = "icons/hint_tail_right.png";
inline constexpr const char* kPulseRingSprite = "icons/pulse_ring.png";

// "icons/power_<word>.png" ("icons/power_smash.png"; "icons/power_speed.png" for none).
std::string PowerSymbolSprite(SuperPower power);
// The same name written into `name`, reusing its room (no allocation once it has held one).
void AssignPowerSymbolSprite(std::string& name, SuperPower power);

// Gives those sprites their flat figures (rv::SpriteFigures).
void AddTeachingSymbols(rv::World& world);

}  // namespace game
