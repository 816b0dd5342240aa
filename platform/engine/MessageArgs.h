#pragma once

#include <string>

namespace rv {

// The argument of a message sent to a scene object by method name (native plug-ins and animation
// events pass text; numbers travel as their text form).
using MessageArg = std::string;

}  // namespace rv
