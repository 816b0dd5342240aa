#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rv {

// A seedable pseudo-random generator with a fixed algorithm (xoshiro128**) and its own range
// reduction, so that one seed gives the same sequence on every machine and compiler. Shared() is
// the process-wide generator the game draws from. Main thread only.
class Random {
 public:
  explicit Random(std::uint32_t seed = 0x5eed1234u) { InitState(seed); }

  static Random& Shared();

  void InitState(std::uint32_t seed);
  std::uint32_t NextUInt();
  // Uniform in [lo, hiExclusive); lo when the range is empty.
  int Range(int lo, int hiExclusive);
  // Uniform in [lo, hiInclusive].
  float Range(float lo, float hiInclusive);
  // Uniform in [0, 1].
  float Value01();
  glm::vec3 OnUnitSphere();
  glm::vec3 InsideUnitSphere();
  glm::vec2 InsideUnitCircle();

 private:
  std::uint32_t state_[4];
};

}  // namespace rv
