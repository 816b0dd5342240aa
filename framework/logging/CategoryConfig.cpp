/*
 * Packs separate Info, Warning and Error switches into one severity mask.
 */
#include "framework/logging/CategoryConfig.h"

namespace Halvora::FilteredLogger {

Severity CategoryConfig::EvaluateSeverityFilter(bool logInfo, bool logWarning, bool logError) {
  // Starts from None, so three switches that are off give None, and Info with Error gives just
  // those two bits.
  Severity filter = Severity::None;
  if (logInfo) filter = filter | Severity::Info;
  if (logWarning) filter = filter | Severity::Warning;
  if (logError) filter = filter | Severity::Error;
  return filter;
}

Severity CategoryConfig::EvaluateSeverityFilter(const std::array<bool, 3>& severityStates) {
  return EvaluateSeverityFilter(severityStates[0], severityStates[1], severityStates[2]);
}

}  // namespace Halvora::FilteredLogger
