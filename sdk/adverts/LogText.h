#pragma once

#include <string>
#include <string_view>

namespace sdk {

// Makes outside text (a server's message) safe for one log line: control characters, quotes and
// backslashes are escaped, other bytes are kept, and the result is cut at kMaxLength bytes of
// input with "..." appended. Any thread.
class LogText {
 public:
  static constexpr std::size_t kMaxLength = 512;
  static std::string Escape(std::string_view text);
};

}  // namespace sdk
