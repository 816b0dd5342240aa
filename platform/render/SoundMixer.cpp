/*
 * Passes sound requests from one thread to another through a lock-free ring and sums the playing
 * voices into the output. Request writes a slot and publishes it by raising written_; Mix first
 * takes the pending slots, starting a voice for each, then adds the voices up.
 */
#include "platform/render/SoundMixer.h"

#include <algorithm>

#include "platform/engine/SoundSynth.h"

namespace rv {

bool SoundMixer::Request(SoundShape shape) {
  const std::size_t written = written_.load(std::memory_order_relaxed);
  // Both counters only grow, so their difference is the number waiting. The acquire pairs with the
  // release in StartRequested, so a slot is reused only after it was read.
  if (written - read_.load(std::memory_order_acquire) >= kRequestSlots) return false;
  requests_[written % kRequestSlots] = static_cast<std::uint8_t>(shape);
  written_.store(written + 1, std::memory_order_release);
  return true;
}

void SoundMixer::StartRequested() {
  const std::size_t written = written_.load(std::memory_order_acquire);
  std::size_t read = read_.load(std::memory_order_relaxed);
  for (; read != written; ++read) Start(static_cast<SoundShape>(requests_[read % kRequestSlots]));
  read_.store(read, std::memory_order_release);
}

void SoundMixer::Start(SoundShape shape) {
  const std::span<const float> samples = bank_.samples(shape);
  // An empty span marks a free voice, so a shape without samples must not occupy one.
  if (samples.empty()) return;
  Voice* chosen = &voices_[0];
  for (Voice& voice : voices_) {
    if (voice.samples.empty()) {
      chosen = &voice;
      break;
    }
    if (voice.position > chosen->position) chosen = &voice;
  }
  *chosen = {samples, 0};
  started_.fetch_add(1, std::memory_order_release);
}

void SoundMixer::Mix(std::span<float> out, int channels) {
  StartRequested();
  std::fill(out.begin(), out.end(), 0.0f);
  if (channels <= 0) return;
  const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
  for (Voice& voice : voices_) {
    if (voice.samples.empty()) continue;
    // With 512 frames wanted and 200 samples left, 200 are added and the rest stays silent.
    const std::size_t count = std::min(frames, voice.samples.size() - voice.position);
    for (std::size_t frame = 0; frame < count; ++frame) {
      const float sample = kVoiceGain * voice.samples[voice.position + frame];
      for (int channel = 0; channel < channels; ++channel) {
        out[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)] +=
            sample;
      }
    }
    voice.position += count;
    if (voice.position == voice.samples.size()) {
      voice = {};
      finished_.fetch_add(1, std::memory_order_release);
    }
  }
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace rv
