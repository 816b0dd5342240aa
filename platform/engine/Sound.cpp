/*
 * Routes sounds to the player registered as a system of a world. Both PlaySound overloads end in
 * the same lookup, so a missing world or player means silence, not an error.
 */
#include "platform/engine/Sound.h"

#include <stdexcept>

#include "platform/engine/World.h"

namespace rv {

std::string_view SoundShapeName(SoundShape shape) {
  switch (shape) {
    case SoundShape::RisingSweep:
      return "rising sweep";
    case SoundShape::Crunch:
      return "crunch";
    case SoundShape::Splash:
      return "splash";
    case SoundShape::Chime:
      return "chime";
    case SoundShape::Fanfare:
      return "fanfare";
    case SoundShape::FallingTones:
      return "falling tones";
    case SoundShape::Click:
      return "click";
  }
  return "unknown";
}

SoundPlayer& InstallSoundPlayer(World& world, std::unique_ptr<SoundPlayer> player) {
  // Checked before the world takes the new player; on a throw, the rejected one is destroyed with
  // the unique_ptr.
  if (FindSoundPlayer(world) != nullptr) {
    throw std::logic_error("the world already has a sound player; install one before it plays");
  }
  return world.AddSystem<SoundPlayer>(std::move(player));
}

SoundPlayer* FindSoundPlayer(const World& world) { return world.GetSystem<SoundPlayer>(); }

void PlaySound(World& world, SoundShape shape) {
  // The world's own clock goes along with the shape.
  if (SoundPlayer* player = FindSoundPlayer(world)) player->Play(shape, world.time());
}

void PlaySound(SoundShape shape) {
  if (World* world = World::Current()) PlaySound(*world, shape);
}

}  // namespace rv
