#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdks/IActivityStarter.h"

namespace rv {

// Activities for tests: records each start; throws as the native layer does when `failure`
// is set.
class FakeActivityStarter final : public IActivityStarter {
 public:
  void StartActivity(const std::string& intentAction) override {
    started.push_back(intentAction);
    if (!failure.empty()) throw std::runtime_error(failure);
  }
  std::vector<std::string> started;
  std::string failure;
};

}  // namespace rv
