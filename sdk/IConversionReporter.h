#pragma once

#include <string>

namespace sdk {

// The process-wide conversion reporter that purchase tracking notifies. Main thread only.
class IConversionReporter {
 public:
  virtual ~IConversionReporter() = default;
  virtual void NotifySubscription(const std::string& storeSpecificId) = 0;
  virtual void NotifyInAppPurchase(const std::string& storeSpecificId) = 0;

  // The reporter in use, or none. Not owned: a reporter installs itself and must uninstall
  // itself (SetCurrent(nullptr)) before it dies.
  static IConversionReporter* Current() { return current; }
  static void SetCurrent(IConversionReporter* reporter) { current = reporter; }

 private:
  static inline IConversionReporter* current = nullptr;
};

}  // namespace sdk
