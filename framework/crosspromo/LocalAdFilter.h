#pragma once

#include "framework/crosspromo/IAdFilter.h"

namespace rv {
class IPackageManager;
}

namespace Halvora::CrossPromo {

// Refuses adverts for games that are already installed on the device. Asks the package manager
// on every test, so a game installed meanwhile is refused at once. Main thread.
class LocalAdFilter final : public IAdFilter {
 public:
  // `packageManager` is not owned and outlives the filter.
  explicit LocalAdFilter(rv::IPackageManager& packageManager) : packageManager_(packageManager) {}

  void Initialize() override {}
  void Deinitialize() override {}
  bool CanShowAd(const AdFilterArgs& args) override;

 private:
  rv::IPackageManager& packageManager_;
};

}  // namespace Halvora::CrossPromo
