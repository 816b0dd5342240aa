/*
 * Counts purchase notices and logs the running number, while registering itself as the current
 * reporter for the length of its life.
 */
#include "sdk/ConversionReporter.h"

#include "framework/logging/Log.h"

namespace sdk {

ConversionReporter::ConversionReporter() { SetCurrent(this); }

ConversionReporter::~ConversionReporter() {
  // A reporter created later may have taken the place; clearing it unconditionally would remove
  // that one.
  if (Current() == this) SetCurrent(nullptr);
}

void ConversionReporter::NotifySubscription(const std::string& storeSpecificId) {
  (void)storeSpecificId;
  ++subscriptionNotices_;
  HLOG_INFO_FORMAT("{0}: subscription notice {1}", kind(), subscriptionNotices_);
}

void ConversionReporter::NotifyInAppPurchase(const std::string& storeSpecificId) {
  (void)storeSpecificId;
  ++inAppPurchaseNotices_;
  HLOG_INFO_FORMAT("{0}: in-app purchase notice {1}", kind(), inAppPurchaseNotices_);
}

}  // namespace sdk
