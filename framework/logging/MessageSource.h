#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "framework/logging/MessageArgs.h"

namespace Halvora::FilteredLogger {

// A message as the logger receives it: a ready text, a builder callback or a format record. The
// text is produced only on demand, once per accepting output. Refers to the caller's objects and
// lives only for the duration of one log call.
class MessageSource {
 public:
  static MessageSource Text(std::string_view text) {
    MessageSource source;
    source.text_ = text;
    return source;
  }
  static MessageSource Format(const MessageArgs& args) {
    MessageSource source;
    source.object_ = &args;
    source.produce_ = [](const void* object, std::string& out) {
      static_cast<const MessageArgs*>(object)->AppendMessage(out);
    };
    return source;
  }
  // `builder` is a callable returning something convertible to std::string_view or std::string.
  template <class Builder>
  static MessageSource Build(const Builder& builder) {
    MessageSource source;
    source.object_ = &builder;
    source.produce_ = [](const void* object, std::string& out) {
      out += (*static_cast<const Builder*>(object))();
    };
    return source;
  }

  // The message text; `scratch` holds it unless the message is a ready text. May throw when a
  // builder does.
  std::string_view Produce(std::string& scratch) const {
    if (!produce_) return text_;
    scratch.clear();
    produce_(object_, scratch);
    return scratch;
  }

 private:
  MessageSource() = default;

  std::string_view text_;
  const void* object_ = nullptr;
  void (*produce_)(const void*, std::string&) = nullptr;
};

}  // namespace Halvora::FilteredLogger
