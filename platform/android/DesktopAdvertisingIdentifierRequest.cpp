/*
 * Answers inside the call from the stored settings, and still returns true when the callback is
 * empty and skipped.
 */
#include "platform/android/DesktopAdvertisingIdentifierRequest.h"

#include <string>

namespace rv {

bool DesktopAdvertisingIdentifierRequest::RequestAdvertisingIdentifier(
    AdvertisingIdentifierCallback callback) {
  if (!settings_.supported) return false;
  if (callback) callback(kZeroIdentifier, settings_.trackingEnabled, std::string());
  return true;
}

}  // namespace rv
