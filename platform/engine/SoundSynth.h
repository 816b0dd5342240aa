#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/engine/Sound.h"

namespace rv {

inline constexpr int kSoundSampleRate = 48000;

// Mono samples of the shape at `sampleRate` (8 kHz to 192 kHz), each in [-1, 1]: a few tens of
// milliseconds to 0.6 s of oscillators, noise, envelopes and pitch glides. The same samples on
// every call; noise comes from a fixed-seed generator of our own.
std::vector<float> SynthesizeSound(SoundShape shape, int sampleRate = kSoundSampleRate);

// Every shape's samples, made once at construction (well under a megabyte at 48 kHz) and never
// changed afterwards, so any thread may read them while the bank lives.
class SoundBank {
 public:
  explicit SoundBank(int sampleRate = kSoundSampleRate);

  int sampleRate() const { return sampleRate_; }
  std::span<const float> samples(SoundShape shape) const;

 private:
  int sampleRate_;
  std::array<std::vector<float>, kSoundShapeCount> samples_;
};

}  // namespace rv
