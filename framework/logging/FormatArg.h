#pragma once

#include <fmt/format.h>

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Halvora::FilteredLogger {

// One argument of a composite format, held by address: it must outlive the log call, which it
// always does since the text is built inside the call. Building costs nothing; the argument is
// turned into text only when a message is written.
//
// Text forms: strings as they are, bools "True"/"False", integers in decimal (format "D<n>" pads
// with zeros, "X"/"x" writes hexadecimal), floating-point numbers in their shortest round-trip
// form ("F<n>"/"N<n>" fixes the decimals). A type gets its own text form through a function
// `std::string ToLogText(const T&)` found by argument-dependent lookup (enums use this to be
// written by name); otherwise anything fmt can format.
struct FormatArg {
  const void* value = nullptr;
  void (*append)(std::string& out, const void* value, std::string_view formatOptions) = nullptr;
};

namespace detail {

template <class T>
concept HasToLogText = requires(const T& value) {
  { ToLogText(value) } -> std::convertible_to<std::string>;
};

void AppendInteger(std::string& out, long long value, std::string_view formatOptions);
void AppendUnsigned(std::string& out, unsigned long long value, std::string_view formatOptions);
void AppendFloating(std::string& out, double value, std::string_view formatOptions);

inline void AppendCharArray(std::string& out, const void* raw, std::string_view) {
  out += static_cast<const char*>(raw);
}

template <class T>
void AppendValue(std::string& out, const void* raw, std::string_view formatOptions) {
  const T& value = *static_cast<const T*>(raw);
  if constexpr (HasToLogText<T>) {
    out += ToLogText(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    out += std::string_view(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, char>) {
    out += value;
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    AppendInteger(out, value, formatOptions);
  } else if constexpr (std::is_integral_v<T>) {
    AppendUnsigned(out, value, formatOptions);
  } else if constexpr (std::is_floating_point_v<T>) {
    AppendFloating(out, static_cast<double>(value), formatOptions);
  } else if constexpr (std::is_enum_v<T>) {
    AppendInteger(out, static_cast<long long>(value), formatOptions);
  } else {
    static_assert(fmt::is_formattable<T>::value,
                  "give the type a ToLogText(const T&) function to log it");
    out += fmt::format("{}", value);
  }
}

}  // namespace detail

template <class T>
FormatArg MakeFormatArg(const T& value) {
  if constexpr (std::is_array_v<T>) {
    // A string literal or character array: its address is the address of its text.
    return FormatArg{static_cast<const void*>(value), &detail::AppendCharArray};
  } else {
    return FormatArg{&value, &detail::AppendValue<T>};
  }
}

}  // namespace Halvora::FilteredLogger
