#pragma once

#include <string>
#include <string_view>

namespace rv {

// A message from an outside SDK or native plug-in to a scene object, by object and method name.
struct NativeMessage {
  std::string objectName;
  std::string method;
  std::string argument;
  bool operator==(const NativeMessage&) const = default;
};

// Delivers native messages to the current world's objects. Main thread only.
class NativeMessages {
 public:
  // False when there is no world, no object of that name or no receiver for the method.
  static bool Send(const NativeMessage& message);
};

}  // namespace rv
