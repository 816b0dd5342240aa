#pragma once

#include <functional>

namespace Halvora::CrossPromo {

// Default ordering: negative when a goes first (a < b), positive when b does, 0 for a tie.
template <class TPriority>
struct DefaultPriorityComparer {
  int operator()(const TPriority& a, const TPriority& b) const {
    if (a < b) {
      return -1;
    }
    return b < a ? 1 : 0;
  }
};

// The comparison-function form of an ordering: use it as the comparer type to pass any callable.
template <class TPriority>
using PriorityComparison = std::function<int(const TPriority&, const TPriority&)>;

}  // namespace Halvora::CrossPromo
