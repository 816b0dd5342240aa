/*
 * Writes Facebook SDK calls to the engine console instead of sending them. Only Init keeps state:
 * it marks the start at once and completes in a task given to the poster.
 */
#include "platform/sdks/DesktopFacebookSdk.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/engine/Console.h"

namespace rv {

void DesktopFacebookSdk::Init(const std::string& appId, const std::string& locale,
                              std::function<void()> done) {
  Console::Info(fmt::format("[Facebook] Init (locale {}{}", locale,
                            appId.empty() ? ", no application id)" : ")"));
  // Set before posting, so that the flags end up right even if the poster runs the task at once.
  initializing_ = true;
  // The stand-in lives for the whole program, like the SDK it replaces.
  poster_([this, done = std::move(done)] {
    initializing_ = false;
    // Both flags change before the callback, which therefore already sees a finished
    // initialisation. An empty callback is allowed.
    initialized_ = true;
    Console::Info("[Facebook] initialised");
    if (done) done();
  });
}

void DesktopFacebookSdk::SetDataProcessingOptions(const std::vector<std::string>& options,
                                                  int country, int state) {
  Console::Info(fmt::format("[Facebook] SetDataProcessingOptions [{}] country {} state {}",
                            fmt::join(options, ", "), country, state));
}

void DesktopFacebookSdk::SetAdvertiserTrackingEnabled(bool enabled) {
  Console::Info(std::string("[Facebook] SetAdvertiserTrackingEnabled ") +
                (enabled ? "true" : "false"));
}

// Shows how many values there are, not the values themselves: "purchase" with 4.99 and two values
// prints "LogAppEvent purchase 4.99 (2 values)". Without a sum the number is left out.
void DesktopFacebookSdk::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                     const FacebookEventValues& values) {
  Console::Info(fmt::format("[Facebook] LogAppEvent {}{} ({} values)", name,
                            valueToSum ? fmt::format(" {}", *valueToSum) : std::string(),
                            values.size()));
}

}  // namespace rv
