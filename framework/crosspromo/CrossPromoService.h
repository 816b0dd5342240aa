#pragma once

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/ICoreService.h"
#include "framework/core/ImplementationRegistry.h"
#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/AdUnitConfiguration.h"
#include "framework/crosspromo/AssetsDownloadManager.h"
#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/IAdFilter.h"
#include "framework/crosspromo/IAdQueueHost.h"
#include "framework/crosspromo/IAdUnitController.h"
#include "framework/crosspromo/IClickTarget.h"
#include "framework/crosspromo/ICrossPromoAds.h"
#include "framework/crosspromo/IImpressionTarget.h"
#include "framework/crosspromo/IWaterfallsSource.h"
#include "framework/utility/Task.h"

namespace rv {
class IPackageManager;
}

namespace Halvora::CrossPromo {

class CrossPromoService;

// The format an advert class stands for. Each advert class specialises it next to its own
// declaration, e.g.
//   template <> struct AdTypeTraits<BannerAd> { static constexpr AdUnit kAdUnit = AdUnit::Banner;
//   };
// A class without a specialisation is not an advert class.
template <class T>
struct AdTypeTraits {};
template <>
struct AdTypeTraits<Rewarded> {
  static constexpr AdUnit kAdUnit = AdUnit::Rewarded;
};

// What the service is built from; empty members take the program's defaults.
struct CrossPromoServiceEnvironment {
  using ControllerFactory =
      std::function<std::unique_ptr<IAdUnitController>(AdUnit, CrossPromoService&)>;
  // Creates the controller of each format; empty (or a null answer): a plain AdUnitControllerBase.
  ControllerFactory createController;
  // Finds the asset service for creative downloads; empty: the framework registry's.
  AssetsDownloadManager::AssetsServiceLookup assetsService;
  // Decides which games are installed (not owned); null: the platform's package manager when
  // one is installed, else the "installedGames" list of the configuration.
  rv::IPackageManager* packageManager = nullptr;
  // The known types (not owned); null: the process-wide registries.
  ImplementationRegistry<IWaterfallsSource>* waterfallsSources = nullptr;
  ImplementationRegistry<IImpressionTarget>* impressionTargets = nullptr;
  ImplementationRegistry<IClickTarget>* clickTargets = nullptr;
};

// The cross-promotion service: the maker's own adverts for its other games, from a catalogue
// that a waterfall source (named by type in the "CrossPromo" node) pushes into the format
// controllers. Implements the advert contract, so the advert mechanisms get its adverts through
// CrossPromoAds::Install. Without a configuration, a source or a catalogue it answers none.
// Main thread only; it takes no lock itself.
class CrossPromoService final : public ICoreService, public ICrossPromoAds, public IAdQueueHost {
 public:
  explicit CrossPromoService(CrossPromoServiceEnvironment environment = {});
  ~CrossPromoService() override;
  CrossPromoService(const CrossPromoService&) = delete;
  CrossPromoService& operator=(const CrossPromoService&) = delete;

  void Initialize() override;
  void Deinitialize() override;
  bool IsInitialized() const override { return isInitialized_; }

  bool IsAdAvailable(AdUnit adUnit);
  bool IsAdAvailable(AdUnit adUnit, const std::string& placement);
  std::shared_ptr<IAd> GetAd(AdUnit adUnit) override;
  std::shared_ptr<IAd> GetAd(AdUnit adUnit, const std::string& placement);

  // Typed forms for the advert classes; any other class throws std::invalid_argument
  // "Unsupported ad type: <class>".
  template <class T>
  std::shared_ptr<T> GetAd() {
    return std::dynamic_pointer_cast<T>(GetAd(ConvertTypeToAdUnit<T>()));
  }
  template <class T>
  std::shared_ptr<T> GetAd(const std::string& placement) {
    return std::dynamic_pointer_cast<T>(GetAd(ConvertTypeToAdUnit<T>(), placement));
  }
  template <class T>
  bool IsAdAvailable() {
    return IsAdAvailable(ConvertTypeToAdUnit<T>());
  }
  template <class T>
  bool IsAdAvailable(const std::string& placement) {
    return IsAdAvailable(ConvertTypeToAdUnit<T>(), placement);
  }
  template <class T>
  static AdUnit ConvertTypeToAdUnit() {
    if constexpr (requires { AdTypeTraits<T>::kAdUnit; }) {
      return AdTypeTraits<T>::kAdUnit;
    } else {
      throw std::invalid_argument(std::string("Unsupported ad type: ") + typeid(T).name());
    }
  }

  // Inside the subsystem: the filter's verdict (false without a filter), the format's settings
  // (null before start-up, after shut-down or for a missing format), the controllers.
  bool CanShowAd(const AdFilterArgs& args) override;
  AssetsDownloadManager& GetAssetsDownloadManager() override { return assetsDownloadManager_; }
  // Throws Utility::ArgumentOutOfRange naming "adUnit" for a value outside the four formats.
  const AdUnitConfiguration* GetAdUnitConfiguration(AdUnit adUnit) const;
  const EmbeddedSquareAdUnitConfiguration* GetEmbeddedSquareConfiguration() const;
  IAdUnitController* GetAdUnitController(AdUnit adUnit) const;
  const CrossPromoConfigNode* configNode() const { return configNode_.get(); }

  // An advert was first shown: advances its placement's rotation at once, then offers the
  // impression to the targets. Never throws; failures are logged.
  void ExecuteImpression(AdUnit adUnit, DisplayedAdInfo info);
  // An advert was clicked: offers the click to the targets in turn. The task completes when
  // handling ends and never carries an exception.
  Utility::Task<void> ExecuteClickAsync(AdUnit adUnit, DisplayedAdInfo info);

 private:
  static constexpr std::size_t kAdUnitCount = 4;

  std::shared_ptr<CrossPromoConfigNode> ReadConfigNode() const;
  bool CreateWaterfallsSource();
  void CreateTargets();
  void DestroyTargets();
  std::string DefaultPlacement(AdUnit adUnit) const;
  rv::IPackageManager& PackageManager();

  CrossPromoServiceEnvironment environment_;
  AssetsDownloadManager assetsDownloadManager_;
  std::array<std::unique_ptr<IAdUnitController>, kAdUnitCount> controllers_;
  std::unique_ptr<rv::IPackageManager> desktopPackageManager_;
  std::unique_ptr<rv::IPackageManager> packageManagerChoice_;  // what the filter asks; outlives it
  std::unique_ptr<IAdFilter> adFilter_;
  std::shared_ptr<CrossPromoConfigNode> configNode_;
  std::unique_ptr<IWaterfallsSource> waterfallsSource_;
  std::vector<std::shared_ptr<IImpressionTarget>> impressionTargets_;
  std::vector<std::shared_ptr<IClickTarget>> clickTargets_;
  bool isInitialized_ = false;
};

}  // namespace Halvora::CrossPromo
