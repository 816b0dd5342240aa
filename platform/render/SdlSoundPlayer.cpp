/*
 * Connects a SoundMixer to an SDL audio device, or hands back a recording player when sound is
 * muted or no device opens. Play puts a shape into the mixer's ring on the caller's thread, and
 * SDL's audio thread empties that ring through MixInto while it fills the device's buffer.
 */
#include "platform/render/SdlSoundPlayer.h"

#include <SDL2/SDL.h>

#include <span>

#include "platform/engine/Console.h"
#include "platform/engine/RecordingSoundPlayer.h"
#include "platform/engine/SoundSynth.h"
#include "platform/render/SoundMixer.h"

namespace rv {

struct SdlSoundPlayer::State {
  // The mixer keeps a reference to the bank, so the bank is declared first and destroyed last.
  SoundBank bank{kSampleRate};
  SoundMixer mixer{bank};
  SDL_AudioDeviceID device = 0;
  bool audioStarted = false;

  // This body runs before the members are destroyed, so the callback has ended before its mixer
  // goes.
  ~State() {
    if (device != 0) SDL_CloseAudioDevice(device);  // waits for a callback that is running
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

namespace {

// Runs on SDL's audio thread.
void MixInto(void* userdata, Uint8* stream, int length) {
  auto& mixer = *static_cast<SoundMixer*>(userdata);
  // SDL gives the length in bytes: 512 stereo frames are 4096 bytes, hence 1024 floats.
  const std::span<float> out(reinterpret_cast<float*>(stream),
                             static_cast<std::size_t>(length) / sizeof(float));
  mixer.Mix(out, SdlSoundPlayer::kChannels);
}

}  // namespace

std::unique_ptr<SdlSoundPlayer> SdlSoundPlayer::Open(std::string& why) {
  auto state = std::make_unique<State>();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  // Set only after the init succeeded, so the destructor quits exactly what was started.
  state->audioStarted = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = MixInto;
  wanted.userdata = &state->mixer;
  SDL_AudioSpec obtained{};
  state->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (state->device == 0) {
    why = SDL_GetError();
    return nullptr;
  }
  // SDL opens devices paused; callbacks begin here.
  SDL_PauseAudioDevice(state->device, 0);
  return std::unique_ptr<SdlSoundPlayer>(new SdlSoundPlayer(std::move(state)));
}

SdlSoundPlayer::SdlSoundPlayer(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlSoundPlayer::~SdlSoundPlayer() = default;

void SdlSoundPlayer::Play(SoundShape shape, const Time& now) {
  (void)now;
  state_->mixer.Request(shape);
}

const SoundMixer& SdlSoundPlayer::mixer() const { return state_->mixer; }

std::unique_ptr<SoundPlayer> OpenSoundOutput(bool mute) {
  if (mute) return std::make_unique<RecordingSoundPlayer>();
  std::string why;
  if (auto output = SdlSoundPlayer::Open(why)) return output;
  Console::Warning("sound is off: no audio output (" +
                   (why.empty() ? std::string("no device") : why) + ")");
  return std::make_unique<RecordingSoundPlayer>();
}

}  // namespace rv
