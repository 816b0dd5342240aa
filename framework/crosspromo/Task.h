#pragma once

#include "framework/privacy/Task.h"

namespace Halvora::CrossPromo {

// The framework's main-thread task (one result or one exception, continuations through Then),
// used for click and impression handling.
template <class T>
using Task = Privacy::Task<T>;
template <class T>
using TaskCompletionSource = Privacy::TaskCompletionSource<T>;

}  // namespace Halvora::CrossPromo
