#pragma once

#include <cstdint>

namespace Halvora::FilteredLogger {

// Message severities as bit flags; a filter is a set of these bits.
enum class Severity : std::uint32_t {
  None = 0,
  Info = 1,
  Warning = 2,
  Error = 4,
  All = 7,
};

using Priority = std::uint32_t;

// The allow-everything filter: every bit except the sign bit (wider than All on purpose, so that
// severities added later pass a default filter too).
inline constexpr Severity kAllowEverything = static_cast<Severity>(2147483647u);

constexpr std::uint32_t Bits(Severity severity) { return static_cast<std::uint32_t>(severity); }

constexpr Severity operator|(Severity a, Severity b) {
  return static_cast<Severity>(Bits(a) | Bits(b));
}
constexpr Severity operator&(Severity a, Severity b) {
  return static_cast<Severity>(Bits(a) & Bits(b));
}

// Whether a message of `severity` passes `filter`: they share a bit. None passes nothing.
constexpr bool Passes(Severity filter, Severity severity) {
  return (Bits(filter) & Bits(severity)) != 0;
}

}  // namespace Halvora::FilteredLogger
