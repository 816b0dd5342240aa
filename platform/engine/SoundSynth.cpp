#include "platform/engine/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace rv {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Every shape starts and ends with a ramp this long, so no shape starts or stops with a click.
constexpr double kEdgeSeconds = 0.002;
constexpr double kAttackSeconds = 0.004;
constexpr double kReleaseSeconds = 0.012;

using Wave = float (*)(double phase);  // one cycle over phase 0..1

float SineWave(double phase) { return static_cast<float>(std::sin(kTwoPi * phase)); }
// A square with rounded edges: brighter than a sine without the harsh aliasing of a hard square.
float SoftSquareWave(double phase) {
  return static_cast<float>(std::tanh(3.0 * std::sin(kTwoPi * phase)));
}
float TriangleWave(double phase) { return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0); }

// xorshift32 with a fixed seed: the same noise on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483648.0 - 1.0);
  }

 private:
  std::uint32_t state_;
};

struct Tone {
  double start = 0.0;   // seconds into the sound
  double length = 0.1;  // seconds until the release
  double fromHz = 440.0;
  double toHz = 440.0;  // reached at the end of `length` along an exponential glide
  double decay = 1.0;   // time constant (s) of the fall after the attack
  float gain = 1.0f;
  Wave wave = SineWave;
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  // fraction of the frequency
};

std::vector<float> Silence(double seconds, int rate) {
  return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f);
}

double Seconds(std::size_t index, int rate) { return static_cast<double>(index) / rate; }

// Linear attack, exponential decay, then a short linear release after `length`.
double ToneEnvelope(const Tone& tone, double t) {
  if (t < kAttackSeconds) return t / kAttackSeconds;
  double level = std::exp(-(t - kAttackSeconds) / tone.decay);
  if (t > tone.length) level *= std::max(0.0, 1.0 - (t - tone.length) / kReleaseSeconds);
  return level;
}

// Adds sampleAt(t) to the samples first..last-1, t counting seconds from `first`. Every
// generator below writes through it.
template <typename SampleAt>
void RenderSamples(std::vector<float>& out, int rate, std::size_t first, std::size_t last,
                   SampleAt sampleAt) {
  for (std::size_t i = first; i < last; ++i) out[i] += sampleAt(Seconds(i - first, rate));
}

// From `startSeconds` up to `endSeconds` or the end of the buffer, whichever comes first.
template <typename SampleAt>
void Render(std::vector<float>& out, int rate, double startSeconds, double endSeconds,
            SampleAt sampleAt) {
  const auto first = static_cast<std::size_t>(startSeconds * rate);
  const auto last = std::min(out.size(), static_cast<std::size_t>(endSeconds * rate));
  RenderSamples(out, rate, first, last, sampleAt);
}

// Over the whole buffer.
template <typename SampleAt>
void Render(std::vector<float>& out, int rate, SampleAt sampleAt) {
  RenderSamples(out, rate, 0, out.size(), sampleAt);
}

void AddTone(std::vector<float>& out, int rate, const Tone& tone) {
  double phase = 0.0;
  Render(out, rate, tone.start, tone.start + tone.length + kReleaseSeconds, [&](double t) {
    const double glide = std::min(t / tone.length, 1.0);
    double hz = tone.fromHz * std::pow(tone.toHz / tone.fromHz, glide);
    hz *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    const float sample = tone.gain * static_cast<float>(ToneEnvelope(tone, t)) * tone.wave(phase);
    phase += hz / rate;
    phase -= std::floor(phase);
    return sample;
  });
}

struct Layer {
  Wave wave;
  float gain;
};

// The same tone once per layer, each with its own wave and gain, in the order given.
void AddLayeredTone(std::vector<float>& out, int rate, Tone tone,
                    std::initializer_list<Layer> layers) {
  for (const Layer& layer : layers) {
    tone.wave = layer.wave;
    tone.gain = layer.gain;
    AddTone(out, rate, tone);
  }
}

// Scales to the given peak and ramps both ends.
void Finish(std::vector<float>& samples, int rate, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
  const auto edge = std::min(samples.size() / 2, static_cast<std::size_t>(kEdgeSeconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    float ramp = 1.0f;
    if (i < edge) ramp = static_cast<float>(i) / static_cast<float>(edge);
    const std::size_t fromEnd = samples.size() - 1 - i;
    if (fromEnd < edge)
      ramp = std::min(ramp, static_cast<float>(fromEnd) / static_cast<float>(edge));
    samples[i] *= scale * ramp;
  }
}

// Hero change: 0.19 s, a soft square sweeping up 330 -> 990 Hz with an octave above it.
std::vector<float> RisingSweep(int rate) {
  auto out = Silence(0.19, rate);
  AddTone(out, rate,
          {.length = 0.17, .fromHz = 330, .toHz = 990, .decay = 0.09, .wave = SoftSquareWave});
  AddTone(out, rate, {.length = 0.17, .fromHz = 660, .toHz = 1980, .decay = 0.06, .gain = 0.25f});
  return out;
}

// Smash: 0.35 s, low-passed noise whose cutoff falls, over a sine thump falling 150 -> 45 Hz.
std::vector<float> Crunch(int rate) {
  auto out = Silence(0.35, rate);
  AddTone(out, rate, {.length = 0.32, .fromHz = 150, .toHz = 45, .decay = 0.09});
  Noise noise(0x5eed0001u);
  float low = 0.0f;
  Render(out, rate, [&](double t) {
    const float smoothing = static_cast<float>(0.7 * std::exp(-t / 0.12) + 0.05);
    low += smoothing * (noise.Next() - low);
    return 0.9f * static_cast<float>(std::exp(-t / 0.06)) * low;
  });
  return out;
}

// Entering water: 0.5 s, band-passed noise that swells for 20 ms and fades, with three short
// sine bubbles rising 450 -> 1100 Hz.
std::vector<float> Splash(int rate) {
  auto out = Silence(0.5, rate);
  Noise noise(0x5eed0002u);
  float low = 0.0f;
  float lower = 0.0f;
  Render(out, rate, [&](double t) {
    const float n = noise.Next();
    low += 0.35f * (n - low);
    lower += 0.05f * (low - lower);
    const double swell = t < 0.02 ? t / 0.02 : std::exp(-(t - 0.02) / 0.14);
    return static_cast<float>(swell) * (low - lower);
  });
  for (double start : {0.06, 0.13, 0.21}) {
    AddTone(out, rate,
            {.start = start,
             .length = 0.05,
             .fromHz = 450,
             .toHz = 1100,
             .decay = 0.02,
             .gain = 0.35f});
  }
  return out;
}

// Coin count: 0.16 s, two quick bright notes (B5 then E6), sine with a little square.
std::vector<float> Chime(int rate) {
  auto out = Silence(0.16, rate);
  for (Wave wave : {SineWave, SoftSquareWave}) {
    const float gain = wave == SineWave ? 1.0f : 0.25f;
    AddTone(out, rate,
            {.length = 0.045,
             .fromHz = 987.8,
             .toHz = 987.8,
             .decay = 0.2,
             .gain = gain,
             .wave = wave});
    AddTone(out, rate,
            {.start = 0.05,
             .length = 0.095,
             .fromHz = 1318.5,
             .toHz = 1318.5,
             .decay = 0.05,
             .gain = gain,
             .wave = wave});
  }
  return out;
}

// Win: 0.6 s, C5 E5 G5 then C6 held with a light vibrato; triangle with a soft square.
std::vector<float> Fanfare(int rate) {
  auto out = Silence(0.6, rate);
  const auto layers = {Layer{TriangleWave, 1.0f}, Layer{SoftSquareWave, 0.3f}};
  const double notes[] = {523.25, 659.25, 783.99};
  for (int i = 0; i < 3; ++i) {
    const double hz = notes[i];
    AddLayeredTone(out, rate,
                   {.start = 0.09 * i, .length = 0.08, .fromHz = hz, .toHz = hz, .decay = 0.3},
                   layers);
  }
  AddLayeredTone(out, rate,
                 {.start = 0.27,
                  .length = 0.3,
                  .fromHz = 1046.5,
                  .toHz = 1046.5,
                  .decay = 0.25,
                  .vibratoHz = 6,
                  .vibratoDepth = 0.01},
                 layers);
  return out;
}

// Loss: 0.6 s, G4 Eb4 then C4 sliding down to G3; triangle, slow decay.
std::vector<float> FallingTones(int rate) {
  auto out = Silence(0.6, rate);
  AddTone(out, rate,
          {.length = 0.13, .fromHz = 392.0, .toHz = 392.0, .decay = 0.4, .wave = TriangleWave});
  AddTone(out, rate,
          {.start = 0.14,
           .length = 0.13,
           .fromHz = 311.1,
           .toHz = 311.1,
           .decay = 0.4,
           .wave = TriangleWave});
  AddLayeredTone(out, rate,
                 {.start = 0.28, .length = 0.3, .fromHz = 261.6, .toHz = 196.0, .decay = 0.2},
                 {{TriangleWave, 1.0f}, {SoftSquareWave, 0.2f}});
  return out;
}

// Button press: 30 ms, a 2 kHz sine tick with a breath of noise, both gone within a few ms.
std::vector<float> Click(int rate) {
  auto out = Silence(0.03, rate);
  AddTone(out, rate, {.length = 0.025, .fromHz = 2000, .toHz = 1600, .decay = 0.005});
  Noise noise(0x5eed0007u);
  Render(out, rate,
         [&](double t) { return 0.3f * static_cast<float>(std::exp(-t / 0.002)) * noise.Next(); });
  return out;
}

struct ShapeRecipe {
  std::vector<float> (*make)(int rate);
  float peak;  // quieter for the sounds that come often
};

ShapeRecipe RecipeOf(SoundShape shape) {
  switch (shape) {
    case SoundShape::RisingSweep:
      return {RisingSweep, 0.7f};
    case SoundShape::Crunch:
      return {Crunch, 0.8f};
    case SoundShape::Splash:
      return {Splash, 0.75f};
    case SoundShape::Chime:
      return {Chime, 0.5f};
    case SoundShape::Fanfare:
      return {Fanfare, 0.8f};
    case SoundShape::FallingTones:
      return {FallingTones, 0.8f};
    case SoundShape::Click:
      return {Click, 0.45f};
  }
  throw std::invalid_argument("no sound shape with that value");
}

}  // namespace

std::vector<float> SynthesizeSound(SoundShape shape, int sampleRate) {
  if (sampleRate < 8000 || sampleRate > 192000) {
    throw std::invalid_argument("sound sample rate must lie between 8000 and 192000 Hz");
  }
  const ShapeRecipe recipe = RecipeOf(shape);
  std::vector<float> samples = recipe.make(sampleRate);
  Finish(samples, sampleRate, recipe.peak);
  return samples;
}

SoundBank::SoundBank(int sampleRate) : sampleRate_(sampleRate) {
  for (int i = 0; i < kSoundShapeCount; ++i) {
    samples_[static_cast<std::size_t>(i)] = SynthesizeSound(static_cast<SoundShape>(i), sampleRate);
  }
}

std::span<const float> SoundBank::samples(SoundShape shape) const {
  const auto index = static_cast<std::size_t>(shape);
  if (index >= samples_.size()) return {};
  return samples_[index];
}

}  // namespace rv
