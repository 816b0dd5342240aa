#pragma once

#include <string>

#include "sdk/IConversionReporter.h"

namespace sdk {

// The conversion reporter of ordinary games: counts the purchase notices of this process and
// logs each one (kind only; identifiers are not logged). Installs itself as the process-wide
// reporter while it lives. Main thread only.
class ConversionReporter : public IConversionReporter {
 public:
  ConversionReporter();
  ~ConversionReporter() override;
  ConversionReporter(const ConversionReporter&) = delete;
  ConversionReporter& operator=(const ConversionReporter&) = delete;

  void NotifySubscription(const std::string& storeSpecificId) override;
  void NotifyInAppPurchase(const std::string& storeSpecificId) override;

  int subscriptionNotices() const { return subscriptionNotices_; }
  int inAppPurchaseNotices() const { return inAppPurchaseNotices_; }
  virtual const char* kind() const { return "ConversionReporter"; }

 private:
  int subscriptionNotices_ = 0;
  int inAppPurchaseNotices_ = 0;
};

}  // namespace sdk
