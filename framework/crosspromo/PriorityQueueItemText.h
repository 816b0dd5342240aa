#pragma once

#include <concepts>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

namespace Halvora::CrossPromo {

// Item types that have a null value (raw and smart pointers); such items are tracked apart from
// the item dictionary.
template <class T>
concept NullableItem = requires(const T& item) {
  { item == nullptr } -> std::convertible_to<bool>;
};

template <class T>
bool IsNullItem(const T& item) {
  if constexpr (NullableItem<T>) {
    return item == nullptr;
  } else {
    return false;
  }
}

// The ordinary text of an item for error messages: its ToString(), the text of what it points
// at, or its stream form; empty for null and for items that have no text.
template <class T>
std::string PriorityQueueItemText(const T& item) {
  if constexpr (requires {
                  { item.ToString() } -> std::convertible_to<std::string>;
                }) {
    return item.ToString();
  } else if constexpr (NullableItem<T> && requires { *item; }) {
    if (item == nullptr) {
      return {};
    }
    return PriorityQueueItemText(*item);
  } else if constexpr (requires(std::ostream & out) { out << item; }) {
    std::ostringstream text;
    text << item;
    return text.str();
  } else {
    return {};
  }
}

}  // namespace Halvora::CrossPromo
