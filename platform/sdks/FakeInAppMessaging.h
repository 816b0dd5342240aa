#pragma once

#include <vector>

#include "platform/sdks/IInAppMessaging.h"

namespace rv {

// In-app messaging for tests: records every switch in order.
class FakeInAppMessaging final : public IInAppMessaging {
 public:
  void SetAutomaticDataCollectionEnabled(bool enabled) override {
    collectionSwitches.push_back(enabled);
  }
  std::vector<bool> collectionSwitches;
};

}  // namespace rv
