#pragma once

#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace rv::detail {

// What dynamic_cast answers when a component is asked for a class T, cached per concrete class:
// the byte offset from the Component to its T (its class, a base or an interface it implements),
// or kNotConvertible. The offset of a base inside a complete object depends only on the complete
// object's class, so one answer serves every component of that class. Main thread only.
inline constexpr std::int32_t kCastUnknown = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kNotConvertible = kCastUnknown + 1;
inline constexpr std::uint32_t kNoConcreteType = std::numeric_limits<std::uint32_t>::max();

// Answers for queries of T, indexed by concrete type number; filled in as classes are met.
template <class T>
inline std::vector<std::int32_t> castOffsets;

// Its address names T in per-object caches of GetComponent answers; it needs no initialisation.
template <class T>
inline constexpr char queryKey = 0;

// A dense number per concrete component class (one hash look-up per component, the first time
// it is queried).
std::uint32_t ConcreteTypeNumber(const std::type_info& concreteType);

}  // namespace rv::detail
