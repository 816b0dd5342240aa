#pragma once

#include <stdexcept>

namespace rv {

// The front end cannot start: no display, no suitable OpenGL context, a missing font. The message
// names what is missing; the caller reports it and offers the headless fallback.
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rv
