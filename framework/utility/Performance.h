#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Halvora::Utility {

// Named stopwatches that log how long a piece of work took, kept per world. Times come from a
// steady clock (a wall clock can jump), counted in 100-nanosecond ticks. Main thread only.
class Performance {
 public:
  // Starts measuring `key`; a key already being measured keeps its first start.
  static void StartExecution(std::string_view key);
  // Logs the seconds since the key's start and forgets it.
  static void EndExecution(std::string_view key);
  static bool IsMeasured(std::string_view key);

  // Key -> start, in 100-nanosecond ticks of the steady clock, of the current world.
  static std::map<std::string, std::int64_t, std::less<>>& RegisteredExecutions();

 private:
  static std::int64_t NowTicks();
};

}  // namespace Halvora::Utility
