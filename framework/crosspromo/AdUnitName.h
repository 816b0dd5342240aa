#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/crosspromo/AdUnit.h"

namespace Halvora::CrossPromo {

// The format's name as log messages and catalogues write it ("Banner"); the number for a value
// outside the four formats.
std::string AdUnitName(AdUnit adUnit);
std::optional<AdUnit> AdUnitFromName(std::string_view name);

}  // namespace Halvora::CrossPromo
