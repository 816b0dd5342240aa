/*
 * Answers a click in one synchronous step: the address check or the platform's URL opener gives a
 * bool, which comes back in an already completed task.
 */
#include "framework/crosspromo/DefaultClickTarget.h"

#include "framework/crosspromo/StoreLink.h"
#include "platform/android/UrlOpener.h"

namespace Halvora::CrossPromo {

Utility::Task<bool> DefaultClickTarget::ExecuteClick(AdUnit, DisplayedAdInfo adInfo) {
  const std::string& address = adInfo.clickTrackingUrl;
  if (address.empty() || !StoreLink::IsOpenable(address))
    return Utility::Task<bool>::FromResult(false);
  return Utility::Task<bool>::FromResult(rv::CurrentUrlOpener().OpenUrl(address));
}

}  // namespace Halvora::CrossPromo
