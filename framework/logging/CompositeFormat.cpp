/*
 * Expands composite formats in one left-to-right pass: plain text is copied, doubled braces become
 * one, and each placeholder is parsed into a small record and rendered straight into the output.
 * Nothing is checked beforehand, so an error can turn up after part of the text is written; the
 * output's length on entry is the point to roll back to. An argument whose conversion throws takes
 * the same way out as a malformed format.
 */
#include "framework/logging/CompositeFormat.h"

#include <cstddef>

namespace Halvora::FilteredLogger {
namespace {

struct Placeholder {
  std::size_t index = 0;
  int alignment = 0;  // > 0 pads on the left, < 0 on the right
  std::string_view formatOptions;
  std::size_t end = 0;  // position after the closing brace
};

// Needs at least one digit and leaves `pos` on the first character that is not one. The limit is
// tested after each digit, so `value` cannot overflow and a width fits an int.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t& value) {
  const std::size_t start = pos;
  value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + static_cast<std::size_t>(text[pos] - '0');
    if (value > 1000000) return false;
    ++pos;
  }
  return pos > start;
}

void SkipSpaces(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

// Parses the placeholder whose opening brace is at `open`; false when it is malformed.
bool ParsePlaceholder(std::string_view format, std::size_t open, Placeholder& out) {
  std::size_t pos = open + 1;
  if (!ReadNumber(format, pos, out.index)) return false;
  SkipSpaces(format, pos);
  if (pos < format.size() && format[pos] == ',') {
    ++pos;
    SkipSpaces(format, pos);
    const bool left = pos < format.size() && format[pos] == '-';
    if (left) ++pos;
    std::size_t width = 0;
    if (!ReadNumber(format, pos, width)) return false;
    out.alignment = left ? -static_cast<int>(width) : static_cast<int>(width);
    SkipSpaces(format, pos);
  }
  if (pos < format.size() && format[pos] == ':') {
    const std::size_t formatStart = ++pos;
    while (pos < format.size() && format[pos] != '}' && format[pos] != '{') ++pos;
    out.formatOptions = format.substr(formatStart, pos - formatStart);
  }
  // An opening brace among the options ends the scan above and fails here. "{0 ,-8 :F2}" gives
  // index 0, alignment -8 and options "F2".
  if (pos >= format.size() || format[pos] != '}') return false;
  out.end = pos + 1;
  return true;
}

void AppendAligned(std::string& out, const FormatArg& arg, const Placeholder& placeholder) {
  const std::size_t start = out.size();
  if (arg.append) arg.append(out, arg.value, placeholder.formatOptions);
  // The argument is written in place and measured afterwards, which saves a temporary string. The
  // width counts bytes: "abc" with alignment 8 gets five spaces in front, with -8 five behind, and
  // longer text is not cut.
  const std::size_t written = out.size() - start;
  const std::size_t width = static_cast<std::size_t>(
      placeholder.alignment < 0 ? -placeholder.alignment : placeholder.alignment);
  if (written >= width) return;
  if (placeholder.alignment > 0) {
    out.insert(start, width - written, ' ');
  } else {
    out.append(width - written, ' ');
  }
}

}  // namespace

bool CompositeFormat::AppendTo(std::string& out, std::string_view format,
                               std::span<const FormatArg> args) {
  const std::size_t rollback = out.size();
  try {
    std::size_t pos = 0;
    while (pos < format.size()) {
      std::size_t brace = pos;
      while (brace < format.size() && format[brace] != '{' && format[brace] != '}') ++brace;
      if (brace == format.size()) {
        out.append(format.substr(pos));
        break;
      }
      out.append(format.substr(pos, brace - pos));
      pos = brace;
      const char c = format[pos];
      // Tested before any parsing, so "{{0}}" comes out as "{0}" and needs no argument.
      if (pos + 1 < format.size() && format[pos + 1] == c) {
        out += c;
        pos += 2;
        continue;
      }
      Placeholder placeholder;
      // The index is compared last because it means something only after a successful parse.
      if (c == '}' || !ParsePlaceholder(format, pos, placeholder) ||
          placeholder.index >= args.size()) {
        out.resize(rollback);
        out += format;
        return false;
      }
      AppendAligned(out, args[placeholder.index], placeholder);
      pos = placeholder.end;
    }
    return true;
  } catch (...) {
    // An argument's own text conversion failed: write the format as it is.
    out.resize(rollback);
    out += format;
    return false;
  }
}

std::string CompositeFormat::Format(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  AppendTo(out, format, args);
  return out;
}

}  // namespace Halvora::FilteredLogger
