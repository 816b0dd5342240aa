#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/engine/WorldSystem.h"

namespace rv {

class Time;
class World;

// The short sounds the engine can make, named for how they sound, not for what they mean: the
// layer that plays one decides what it stands for.
enum class SoundShape : std::uint8_t {
  RisingSweep,   // a quick square-wave sweep upwards
  Crunch,        // a burst of noise over a falling thump
  Splash,        // a swell of hissing noise with rising bubbles
  Chime,         // a bright two-note ping
  Fanfare,       // a rising major arpeggio that holds its last note
  FallingTones,  // a falling minor line that slides down at its end
  Click,         // a very short tick
};
inline constexpr int kSoundShapeCount = 7;

// "rising sweep" for RisingSweep; "unknown" for a value outside the enumeration.
std::string_view SoundShapeName(SoundShape shape);

// Where a world's sounds go: a speaker, or a recording for headless runs and tests. One per
// world, installed with InstallSoundPlayer; a world without one plays nothing. Main thread only.
class SoundPlayer : public WorldSystem {
 public:
  // Starts the shape at once. `now` is the calling world's clocks (a recording keeps the time).
  virtual void Play(SoundShape shape, const Time& now) = 0;
};

// Gives the world its sound player (owned by the world from then on) and returns it. A world
// keeps its first player: a second one is refused with std::logic_error.
SoundPlayer& InstallSoundPlayer(World& world, std::unique_ptr<SoundPlayer> player);
// The world's sound player, or null.
SoundPlayer* FindSoundPlayer(const World& world);
// Plays through the world's player; does nothing when it has none.
void PlaySound(World& world, SoundShape shape);
// The same for the current world; does nothing when there is no world.
void PlaySound(SoundShape shape);

}  // namespace rv
