/*
 * Escapes text in one pass over at most kMaxLength bytes, so the output can be longer than the
 * limit, and marks a cut with dots that are not counted in it.
 */
#include "sdk/adverts/LogText.h"

#include <cstdio>

namespace sdk {

std::string LogText::Escape(std::string_view text) {
  std::string out;
  const std::string_view kept = text.substr(0, kMaxLength);
  out.reserve(kept.size() + 8);
  for (const char c : kept) {
    // A plain char may be signed, and then bytes from 0x80 up would be negative, pass the test
    // below 0x20 and be written as hex.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  if (text.size() > kMaxLength) out += "...";
  return out;
}

}  // namespace sdk
