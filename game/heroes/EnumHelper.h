#pragma once

#include <type_traits>

namespace game {

struct EnumHelper {
  // Whether value and flag share at least one bit. This is what "has a power" means everywhere:
  // a combined flag matches a hero that has any one of its powers.
  template <class E>
  requires std::is_enum_v<E>
  static constexpr bool HasFlag(E value, E flag) {
    using Bits = std::underlying_type_t<E>;
    return (static_cast<Bits>(value) & static_cast<Bits>(flag)) != 0;
  }
};

}  // namespace game
