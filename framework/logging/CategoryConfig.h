#pragma once

#include <array>
#include <string>

#include "framework/logging/Severity.h"

namespace Halvora::FilteredLogger {

// One filter rule for a dotted category path ("Halvora.Assets", "Halvora.Assets.Cache.Load").
struct CategoryConfig {
  std::string category;
  Severity logTypeFilter = kAllowEverything;
  Priority minimumPriority = 0;
  bool readOnlyCategory = false;  // configuration editing only; no effect on filtering

  // The filter with Info, Warning and Error bits set as the switches say.
  static Severity EvaluateSeverityFilter(bool logInfo, bool logWarning, bool logError);
  // Elements 0, 1, 2 are the Info, Warning and Error switches.
  static Severity EvaluateSeverityFilter(const std::array<bool, 3>& severityStates);
};

}  // namespace Halvora::FilteredLogger
