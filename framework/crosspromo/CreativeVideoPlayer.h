#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Texture.h"

namespace Halvora::CrossPromo {

// Plays a creative's video into a texture, without sound. This program decodes no video: the
// player stands for one that does, running a clip of clipSeconds of real time and raising
// LoopPointReached at each end (and starting over when looping). Main thread.
class CreativeVideoPlayer final : public rv::Component {
 public:
  // Real seconds one clip lasts here.
  static constexpr double kDefaultClipSeconds = 10.0;

  CreativeVideoPlayer() : rv::Component(rv::kUpdate) {}

  std::string url;
  rv::TextureRef targetTexture;
  bool isLooping = false;
  double clipSeconds = kDefaultClipSeconds;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Ends the clip now, as if it had run to its end.
  void FinishClip();

  rv::Event<> LoopPointReached;

  // Once per frame while playing: moves the clip on by the frame's real time.
  void Update() override;

 private:
  bool playing_ = false;
  double startedAt_ = 0.0;
};

}  // namespace Halvora::CrossPromo
