#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/logging/FormatArg.h"

namespace Halvora::FilteredLogger {

// A deferred composite format: the format and its arguments, turned into text only by
// GetMessage(), which the logger calls for accepting outputs only. Holds its arguments by
// address; lives only for the duration of a log call.
struct MessageArgs {
  static constexpr std::int16_t kArrayArgsCount = 32767;

  std::string_view format;
  FormatArg arg0;
  FormatArg arg1;
  FormatArg arg2;
  std::int16_t argsCount = 0;
  std::span<const FormatArg> parameters;

  explicit MessageArgs(std::string_view fmt) : format(fmt) {}
  MessageArgs(std::string_view fmt, std::span<const FormatArg> array)
      : format(fmt), argsCount(kArrayArgsCount), parameters(array) {}
  MessageArgs(std::string_view fmt, FormatArg a0) : format(fmt), arg0(a0), argsCount(1) {}
  MessageArgs(std::string_view fmt, FormatArg a0, FormatArg a1)
      : format(fmt), arg0(a0), arg1(a1), argsCount(2) {}
  MessageArgs(std::string_view fmt, FormatArg a0, FormatArg a1, FormatArg a2)
      : format(fmt), arg0(a0), arg1(a1), arg2(a2), argsCount(3) {}

  // The formatted text; the format unchanged when there are no arguments or it is malformed.
  std::string GetMessage() const;
  void AppendMessage(std::string& out) const;
};

}  // namespace Halvora::FilteredLogger
