#pragma once

#include <atomic>
#include <exception>
#include <string_view>

#include "platform/engine/Event.h"

namespace Halvora {

// The one switch for framework misuse that is reported rather than always raised: the
// diagnostics setting "throwExceptions" (default "true"). When it is "true" in any letter case,
// Report throws the error to the caller; otherwise it raises WouldThrow, writes
// "Exception has not been thrown! " + the message to the engine console and returns, and the
// caller goes on with its fallback:
//
//   ErrorPolicy::Report(std::invalid_argument("No advert unit for placement " + name));
//   return nullptr;  // the fallback
//
// Report only from synchronous API calls, never from a callback of another library or a
// destructor. Main thread only.
class ErrorPolicy {
 public:
  static constexpr const char* kSettingName = "throwExceptions";
  static constexpr const char* kDefaultSetting = "true";
  static constexpr const char* kNotThrownPrefix = "Exception has not been thrown! ";

  static bool ThrowExceptions() { return throwExceptions_.load(std::memory_order_relaxed); }
  static void SetThrowExceptions(std::string_view setting);

  template <class E>
  static void Report(const E& error) {
    if (ThrowExceptions()) throw error;
    NotThrown(error);
  }

  static rv::Event<const std::exception&>& WouldThrow();

 private:
  static void NotThrown(const std::exception& error);

  inline static std::atomic<bool> throwExceptions_{true};
};

}  // namespace Halvora
