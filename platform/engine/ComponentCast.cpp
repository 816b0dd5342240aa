/*
 * Hands out the dense class numbers that index the cast tables.
 */
#include "platform/engine/ComponentCast.h"

#include <typeindex>
#include <unordered_map>

namespace rv::detail {

std::uint32_t ConcreteTypeNumber(const std::type_info& concreteType) {
  static std::unordered_map<std::type_index, std::uint32_t> numbers;
  // The size before insertion becomes the new number; a known type keeps its own.
  const auto [it, added] = numbers.try_emplace(std::type_index(concreteType),
                                               static_cast<std::uint32_t>(numbers.size()));
  return it->second;
}

}  // namespace rv::detail
