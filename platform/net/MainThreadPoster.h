#pragma once

#include <functional>

namespace rv {

// Hands work to the main thread. The work runs later, on the main thread, and never inside the
// call that posted it. Any thread may post.
using MainThreadPoster = std::function<void(std::function<void()>)>;

}  // namespace rv
