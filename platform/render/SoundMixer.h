#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/engine/Sound.h"

namespace rv {

class SoundBank;

// Mixes up to kVoices sounds of a bank at once into an output buffer. Play requests come from one
// thread (the main thread) and the mixing runs on another (the audio device's callback); they
// meet in a fixed ring of requests without locks, so the callback never waits and never
// allocates. A request that finds the ring full is dropped; a sound that finds every voice busy
// takes the voice that has played longest.
class SoundMixer {
 public:
  static constexpr int kVoices = 8;
  static constexpr std::size_t kRequestSlots = 64;
  // Each voice is scaled by this before the sum, so a few loud sounds together rarely clip; the
  // sum is clamped to [-1, 1] all the same.
  static constexpr float kVoiceGain = 0.6f;

  // `bank` (not owned) must outlive the mixer and is only read.
  explicit SoundMixer(const SoundBank& bank) : bank_(bank) {}
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // From the requesting thread only. False when the ring was full and the request was dropped.
  bool Request(SoundShape shape);

  // From the mixing thread only: fills `out` (frames x channels, interleaved) with the next
  // samples of every playing voice, the same sample on every channel. Silence when nothing plays.
  void Mix(std::span<float> out, int channels);

  // Any thread: how many requests the mixer has started as voices, and how many of those have
  // played to their end.
  std::uint64_t started() const { return started_.load(std::memory_order_acquire); }
  std::uint64_t finished() const { return finished_.load(std::memory_order_acquire); }

 private:
  struct Voice {
    std::span<const float> samples;  // empty when the voice is free
    std::size_t position = 0;
  };

  void StartRequested();
  void Start(SoundShape shape);

  const SoundBank& bank_;
  std::array<std::uint8_t, kRequestSlots> requests_{};
  std::atomic<std::size_t> written_{0};  // requests pushed, ever (requesting thread)
  std::atomic<std::size_t> read_{0};     // requests taken, ever (mixing thread)
  std::array<Voice, kVoices> voices_{};  // mixing thread only
  std::atomic<std::uint64_t> started_{0};
  std::atomic<std::uint64_t> finished_{0};
};

}  // namespace rv
