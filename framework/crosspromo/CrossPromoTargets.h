#pragma once

#include "framework/core/ImplementationRegistry.h"
#include "framework/crosspromo/IClickTarget.h"
#include "framework/crosspromo/IImpressionTarget.h"

namespace Halvora::CrossPromo {

// The impression and click targets the program knows, by full type name. The service creates
// one of each registered type at start-up. Register at program start, before the framework
// starts, e.g. ClickTargets().Register("Halvora.CrossPromo.DefaultClickTarget", {}, factory).
inline ImplementationRegistry<IImpressionTarget>& ImpressionTargets() {
  static ImplementationRegistry<IImpressionTarget> registry("IImpressionTarget");
  return registry;
}
inline ImplementationRegistry<IClickTarget>& ClickTargets() {
  static ImplementationRegistry<IClickTarget> registry("IClickTarget");
  return registry;
}

}  // namespace Halvora::CrossPromo
