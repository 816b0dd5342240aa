/*
 * Keeps the throw-or-report switch and handles errors that are not thrown: listeners hear of one
 * first, then the console gets its message.
 */
#include "framework/core/ErrorPolicy.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/Console.h"

namespace Halvora {

void ErrorPolicy::SetThrowExceptions(std::string_view setting) {
  std::string lowered(setting);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Anything but the exact word turns throwing off, even "1" or " true" with a space.
  throwExceptions_.store(lowered == "true", std::memory_order_relaxed);
}

rv::Event<const std::exception&>& ErrorPolicy::WouldThrow() {
  static rv::Event<const std::exception&> event;
  return event;
}

void ErrorPolicy::NotThrown(const std::exception& error) {
  WouldThrow().Raise(error);
  rv::Console::Error(std::string(kNotThrownPrefix) + error.what());
}

}  // namespace Halvora
