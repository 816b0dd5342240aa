#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/logging/FormatArg.h"

namespace Halvora::FilteredLogger {

// Composite formatting: "{0}", "{1,-8}" (alignment), "{2:F2}" (format after a colon), "{{" and
// "}}" for braces. Never throws.
class CompositeFormat {
 public:
  // Appends `format` with its placeholders replaced by `args`. A malformed format (a lone brace,
  // a bad placeholder, an index without an argument) is appended unchanged and false is returned.
  static bool AppendTo(std::string& out, std::string_view format, std::span<const FormatArg> args);
  static std::string Format(std::string_view format, std::span<const FormatArg> args);
};

}  // namespace Halvora::FilteredLogger
