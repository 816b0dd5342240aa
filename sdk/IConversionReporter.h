#pragma once

#include <string>

namespace sdk {

// The conversion reporter that purchase tracking notifies, one per world. Main thread only.
class IConversionReporter {
 public:
  virtual ~IConversionReporter() = default;
  virtual void NotifySubscription(const std::string& storeSpecificId) = 0;
  virtual void NotifyInAppPurchase(const std::string& storeSpecificId) = 0;

  // The current world's reporter, or none. Not owned: a reporter installs itself in its world
  // and must uninstall itself (SetCurrent(nullptr)) before it dies.
  static IConversionReporter* Current();
  static void SetCurrent(IConversionReporter* reporter);
};

}  // namespace sdk
