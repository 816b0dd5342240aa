/*
 * Turns a format and its stored arguments into text, choosing the argument source by argsCount.
 */
#include "framework/logging/MessageArgs.h"

#include "framework/logging/CompositeFormat.h"

namespace Halvora::FilteredLogger {

void MessageArgs::AppendMessage(std::string& out) const {
  if (argsCount >= 1 && argsCount <= 3) {
    const std::array<FormatArg, 3> slots{arg0, arg1, arg2};
    CompositeFormat::AppendTo(
        out, format, std::span<const FormatArg>(slots.data(), static_cast<std::size_t>(argsCount)));
  } else if (argsCount == kArrayArgsCount) {
    // An empty array still goes through the formatter, while a count of 0 appends the format
    // untouched.
    CompositeFormat::AppendTo(out, format, parameters);
  } else {
    out += format;
  }
}

std::string MessageArgs::GetMessage() const {
  std::string out;
  AppendMessage(out);
  return out;
}

}  // namespace Halvora::FilteredLogger
