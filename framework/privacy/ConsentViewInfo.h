#pragma once

#include <string>

#include "framework/privacy/ConsentType.h"

namespace Halvora::Privacy {

// One configured view: its registered name and the union of the types routed to it.
struct ConsentViewInfo {
  std::string consentViewType;
  ConsentType consentType = ConsentType::None;
};

}  // namespace Halvora::Privacy
