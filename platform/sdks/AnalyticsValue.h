#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace rv {

// One analytics parameter value: the types an Android bundle carries (putString, putBoolean,
// putInt, putLong, putFloat, putDouble).
using AnalyticsValue = std::variant<std::string, bool, std::int32_t, std::int64_t, float, double>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

}  // namespace rv
