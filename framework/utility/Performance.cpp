/*
 * Keeps the start time of each named measurement in a map of the current world and logs the
 * elapsed time when the measurement ends. StartExecution stores a tick count; EndExecution
 * subtracts it from the present one and removes the entry, so the key can then be started afresh.
 * Starting a running key or ending an unknown one logs a message and leaves the map as it was.
 */
#include "framework/utility/Performance.h"

#include <chrono>

#include "framework/logging/Log.h"
#include "platform/engine/WorldLocal.h"

namespace Halvora::Utility {
namespace {

// One frame at 60 frames per second, as the 32-bit float the original figure was computed with.
constexpr double kFrameSeconds = static_cast<double>(1.0f / 60.0f);
constexpr double kTicksPerSecond = 1e7;

struct Executions {
  // The transparent comparator std::less<> allows look-ups by string_view without building a
  // std::string.
  std::map<std::string, std::int64_t, std::less<>> started;
};

}  // namespace

std::map<std::string, std::int64_t, std::less<>>& Performance::RegisteredExecutions() {
  return rv::WorldLocal<Executions>::Current().started;
}

std::int64_t Performance::NowTicks() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Performance::StartExecution(std::string_view key) {
  auto& executions = RegisteredExecutions();
  if (executions.contains(key)) {
    HLOG_INFO_FORMAT("The key {0} already is measured. ignoring", key);
    return;
  }
  executions.emplace(std::string(key), NowTicks());
}

void Performance::EndExecution(std::string_view key) {
  auto& executions = RegisteredExecutions();
  auto found = executions.find(key);
  if (found == executions.end()) {
    HLOG_INFO_FORMAT("The key {0} already not being currently measured. ignoring", key);
    return;
  }
  // Ticks become seconds here: 5,000,000 ticks give 0.5 s, logged as about 30 frames. Read the
  // start before the erase, which invalidates `found`.
  const double seconds = static_cast<double>(NowTicks() - found->second) / kTicksPerSecond;
  executions.erase(found);
  HLOG_INFO_FORMAT("Execution of {0} ended. Measured time: {1}. Approx: {2} 60FPS frames", key,
                   seconds, seconds / kFrameSeconds);
}

bool Performance::IsMeasured(std::string_view key) { return RegisteredExecutions().contains(key); }

}  // namespace Halvora::Utility
