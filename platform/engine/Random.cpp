/*
 * Draws pseudo-random integers, floats and points from one four-word state. InitState fills the
 * state from a seed and NextUInt advances it; the other draws reduce its 32-bit results, so they
 * all move the same sequence on.
 */
#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>

namespace rv {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// SplitMix32 spreads one seed over the four state words; it never yields an all-zero state.
std::uint32_t SplitMix32(std::uint32_t& x) {
  std::uint32_t z = (x += 0x9e3779b9u);
  z = (z ^ (z >> 16)) * 0x85ebca6bu;
  z = (z ^ (z >> 13)) * 0xc2b2ae35u;
  return z ^ (z >> 16);
}

}  // namespace

Random& Random::Shared() {
  static Random shared;
  return shared;
}

void Random::InitState(std::uint32_t seed) {
  // SplitMix32 advances the local seed on each call and maps different inputs to different
  // outputs, so the four words differ and at most one can be zero.
  for (auto& word : state_) word = SplitMix32(seed);
}

std::uint32_t Random::NextUInt() {
  const std::uint32_t result = Rotl(state_[1] * 5u, 7) * 9u;
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 11);
  return result;
}

int Random::Range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  // Widened first, because the difference can exceed an int. Range(-2, 3) has span 5; a draw of
  // 2^31 gives offset 2 and returns 0.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
  // Multiply-shift reduction: exact for every span below 2^32, no modulo.
  const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(lo + static_cast<std::int64_t>(offset));
}

float Random::Value01() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float lo, float hiInclusive) { return lo + (hiInclusive - lo) * Value01(); }

glm::vec3 Random::OnUnitSphere() {
  // Equal slices of z cover equal areas of a sphere, so a uniform z spreads the points evenly.
  const float z = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 6.28318530718f);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value01()); }

glm::vec2 Random::InsideUnitCircle() {
  const float angle = Range(0.0f, 6.28318530718f);
  // Area grows with the square of the radius; without the root, points would crowd the centre.
  const float r = std::sqrt(Value01());
  return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace rv
