#pragma once

#include <memory>
#include <string>

#include "platform/engine/Sound.h"

namespace rv {

class SoundMixer;

// Plays sounds through the default SDL audio output: every shape synthesised once when it opens,
// mixed in the device's callback (48 kHz, 32-bit float, stereo; SDL converts when the device
// wants otherwise). Play only hands the request over, so it costs next to nothing and never
// waits for the device. Play from the main thread only.
class SdlSoundPlayer final : public SoundPlayer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 512;  // about 11 ms between a request and the speaker

  // Opens the output (SDL_AUDIODRIVER chooses the driver, as everywhere in SDL). Null, with `why`
  // saying what failed, when there is no device.
  static std::unique_ptr<SdlSoundPlayer> Open(std::string& why);
  ~SdlSoundPlayer() override;
  SdlSoundPlayer(const SdlSoundPlayer&) = delete;
  SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

  void Play(SoundShape shape, const Time& now) override;

  // The device's mixer (what has started and finished playing).
  const SoundMixer& mixer() const;

 private:
  struct State;
  explicit SdlSoundPlayer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The sound of a window: the audio output, or a recording that plays nothing when `mute` is set
// or no output opens. Without an output one warning line on the console says that sound is off
// and why; that is not an error.
std::unique_ptr<SoundPlayer> OpenSoundOutput(bool mute);

}  // namespace rv
