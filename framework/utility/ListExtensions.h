#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace Halvora::Utility {

// Random picks and shuffles on the engine's shared generator (or a given one). The order of draws
// is part of the behaviour: a seed gives the same results everywhere. Main thread, like the
// generator.

template <class T>
const T& RandomItem(const std::vector<T>& list, rv::Random& random = rv::Random::Shared()) {
  if (list.empty()) throw std::out_of_range("RandomItem: the list is empty");
  return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

template <class T>
T RemoveRandomItem(std::vector<T>& list, rv::Random& random = rv::Random::Shared()) {
  if (list.empty()) throw std::out_of_range("RemoveRandomItem: the list is empty");
  const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())));
  T item = std::move(list[index]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return item;
}

// Fisher-Yates: for each i from 0 to count - 2, swap i with an index drawn from [i, count).
template <class T>
void Shuffle(std::vector<T>& list, rv::Random& random = rv::Random::Shared()) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i + 1 < count; ++i) {
    const int j = random.Range(i, count);
    using std::swap;
    swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
}

}  // namespace Halvora::Utility
