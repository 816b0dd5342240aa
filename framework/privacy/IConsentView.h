#pragma once

#include <vector>

#include "framework/privacy/ConsentType.h"
#include "framework/privacy/ConsentViewResult.h"
#include "framework/utility/Task.h"

namespace Halvora::Privacy {

// A screen that asks the user for consents. The consent service creates one per ask (from the
// registry of IConsentView implementations, by the name in the "consent" node) and keeps it alive
// until its Show task completes. Main thread only.
class IConsentView {
 public:
  virtual ~IConsentView() = default;
  // The types this view can ask about.
  virtual ConsentType SupportedConsentTypes() const = 0;
  // Asks about `statuses` (each type with its current status) and completes with the answers or
  // an error. Completing inside the call is allowed.
  virtual Utility::Task<ConsentViewResult> Show(const std::vector<ConsentTypeStatus>& statuses) = 0;
};

}  // namespace Halvora::Privacy
