#pragma once

namespace rv {

// The in-app messaging service: the SDK only switches its automatic data collection.
// Main thread only.
class IInAppMessaging {
 public:
  virtual ~IInAppMessaging() = default;
  virtual void SetAutomaticDataCollectionEnabled(bool enabled) = 0;
};

}  // namespace rv
