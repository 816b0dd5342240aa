/*
 * Ties the advert formats, the catalogue source, the download manager and the impression and click
 * targets into one service. The constructor already creates the controllers, so they can be looked
 * up before Initialize, but without a configuration there is no default placement and so no
 * default advert. Initialize reads the settings, creates the source and the targets, starts the
 * controllers and starts the source last; Deinitialize stops the source first. Impressions and
 * clicks both go through OfferInTurn, which asks the targets one after another, waiting for each
 * answer.
 */
#include "framework/crosspromo/CrossPromoService.h"

#include <algorithm>
#include <exception>

#include "framework/core/Configuration.h"
#include "framework/crosspromo/AdUnitControllerBase.h"
#include "framework/crosspromo/CrossPromoTargets.h"
#include "framework/crosspromo/LocalAdFilter.h"
#include "framework/crosspromo/WaterfallsSources.h"
#include "framework/logging/Log.h"
#include "framework/utility/ArgumentOutOfRange.h"
#include "platform/android/DesktopPackageManager.h"
#include "platform/android/PackageManager.h"

namespace Halvora::CrossPromo {
namespace {

constexpr const char* kTypeName = "Halvora.CrossPromo.CrossPromoService";
// The constructor, Initialize and Deinitialize all walk the controllers in this order.
constexpr AdUnit kInitializationOrder[] = {AdUnit::EmbeddedSquare, AdUnit::Banner,
                                           AdUnit::Interstitial, AdUnit::Rewarded};

// Asks whichever package manager the service decides on at the time of the question.
class ServicePackageManager final : public rv::IPackageManager {
 public:
  explicit ServicePackageManager(std::function<rv::IPackageManager&()> choose)
      : choose_(std::move(choose)) {}
  bool IsAppInstalled(std::string_view packageName) override {
    return choose_().IsAppInstalled(packageName);
  }

 private:
  std::function<rv::IPackageManager&()> choose_;
};

// Rethrowing is the way to reach the text of a stored exception; a null pointer or a type not
// derived from std::exception gives "unknown error".
std::string ExceptionText(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
  }
  return "unknown error";
}

// Log texts for one kind of event: targetFailed must have a {0} for the exception text, noTarget
// takes no argument.
struct TargetMessages {
  const char* targetFailed;
  const char* noTarget;
};

// Offers an event to the targets in turn until one answers true; `done` runs once at the end.
// Works on its own copy of the list, which keeps every target alive while the event is handled.
template <class Target, class Call>
void OfferInTurn(std::shared_ptr<const std::vector<std::shared_ptr<Target>>> targets,
                 std::size_t index, Call call, TargetMessages messages,
                 std::function<void()> done) {
  // Nobody accepted the event; done still runs, so whoever waits for the end is released.
  if (index >= targets->size()) {
    HLOG_WARNING(messages.noTarget);
    done();
    return;
  }
  // Captures by value, because the continuation may run after this call has returned. With three
  // targets where the first throws, the second answers false and the third true, next runs twice
  // and done once.
  const auto next = [=] { OfferInTurn(targets, index + 1, call, messages, done); };
  Utility::Task<bool> task = Utility::Task<bool>::FromResult(false);
  // A target may throw directly instead of returning a faulted task; both are logged and treated
  // as a refusal.
  try {
    task = call(*(*targets)[index]);
  } catch (...) {
    HLOG_WARNING_FORMAT(messages.targetFailed, ExceptionText(std::current_exception()));
    next();
    return;
  }
  task.Then([=](const Utility::Task<bool>& result) {
    // Tested before Result, since a faulted task carries an exception and no answer.
    if (result.IsFaulted()) {
      HLOG_WARNING_FORMAT(messages.targetFailed, ExceptionText(result.Exception()));
      next();
    } else if (result.Result()) {
      done();
    } else {
      next();
    }
  });
}

// Initialises the targets in the registry's order, before sorting, so a target may still settle
// its priority in Initialize.
template <class Target>
std::vector<std::shared_ptr<Target>> CreateSorted(const ImplementationRegistry<Target>& registry) {
  std::vector<std::shared_ptr<Target>> targets;
  for (std::unique_ptr<Target>& created : registry.CreateAll()) {
    std::shared_ptr<Target> target = std::move(created);
    targets.push_back(target);
    target->Initialize();
  }
  // Higher priority comes first and equals keep the registry's order: priorities 1, 5, 5 become
  // the second, the third, then the first.
  std::stable_sort(targets.begin(), targets.end(),
                   [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
  return targets;
}

}  // namespace

CrossPromoService::CrossPromoService(CrossPromoServiceEnvironment environment)
    : environment_(std::move(environment)), assetsDownloadManager_(environment_.assetsService) {
  for (AdUnit adUnit : kInitializationOrder) {
    std::unique_ptr<IAdUnitController> controller;
    // The service is still under construction when it is passed here, and adFilter_ is not set
    // yet, so a controller's constructor should only keep the reference. A factory that returns
    // null for a format gets the base controller instead.
    if (environment_.createController) controller = environment_.createController(adUnit, *this);
    if (!controller) controller = std::make_unique<AdUnitControllerBase>(*this, adUnit);
    controllers_[static_cast<std::size_t>(adUnit)] = std::move(controller);
  }
  // The filter gets this wrapper and not a manager itself, because Initialize replaces
  // desktopPackageManager_ and a reference taken now could be left dangling.
  packageManagerChoice_ = std::make_unique<ServicePackageManager>(
      [this]() -> rv::IPackageManager& { return PackageManager(); });
  adFilter_ = std::make_unique<LocalAdFilter>(*packageManagerChoice_);
}

CrossPromoService::~CrossPromoService() = default;

// A missing or unreadable node yields a node of defaults; its waterfallsSource is empty, so
// Initialize then stops at the source check.
std::shared_ptr<CrossPromoConfigNode> CrossPromoService::ReadConfigNode() const {
  const std::shared_ptr<Configuration> configuration = Configuration::Current();
  if (configuration && configuration->HasKey(CrossPromoConfigNode::kConfigNodeKey)) {
    try {
      return configuration->GetNode<CrossPromoConfigNode>();
    } catch (const std::exception& error) {
      HLOG_ERROR_FORMAT("[CP] The \"CrossPromo\" configuration cannot be read: {0}", error.what());
    }
  } else {
    HLOG_WARNING("[CP] The configuration has no \"CrossPromo\" node; the defaults apply.");
  }
  return std::make_shared<CrossPromoConfigNode>();
}

// Both failure exits leave isInitialized_ false, so a later call tries again from the start and
// reads the configuration anew.
void CrossPromoService::Initialize() {
  if (isInitialized_) {
    HLOG_WARNING_FORMAT("Cannot initialize service of type '{0}'. It's already initialized.",
                        kTypeName);
    return;
  }
  configNode_ = ReadConfigNode();
  desktopPackageManager_ = std::make_unique<rv::DesktopPackageManager>(configNode_->installedGames);
  assetsDownloadManager_.SetMaximumActiveDownloads(configNode_->maximumConcurrentDownloads);
  if (configNode_->waterfallsSource.empty()) {
    HLOG_ERROR("Could not initialize Cross Promo service. The waterfall source is not set!");
    return;
  }
  if (!CreateWaterfallsSource()) {
    HLOG_ERROR(
        "Could not initialize Cross Promo service. The waterfall source instance type is not "
        "assignable to "
        "IWaterfallsSource!");
    return;
  }
  // Set before the steps below, so that Deinitialize does its full work even if one of them
  // throws.
  isInitialized_ = true;
  CreateTargets();
  adFilter_->Initialize();
  for (AdUnit adUnit : kInitializationOrder) GetAdUnitController(adUnit)->Initialize();
  // Comes last because the source receives a way to reach the controllers, which must be
  // initialised by then. The lambda holds a plain pointer to the service, so the source must not
  // use it after the service is gone.
  waterfallsSource_->Initialize([this](AdUnit adUnit) { return GetAdUnitController(adUnit); });
}

// True only when a source exists: an exception from the registry is logged and counts the same as
// a null result. A registry in the environment takes the place of the shared one.
bool CrossPromoService::CreateWaterfallsSource() {
  ImplementationRegistry<IWaterfallsSource>& sources =
      environment_.waterfallsSources ? *environment_.waterfallsSources : WaterfallsSources();
  try {
    waterfallsSource_ = sources.Create(configNode_->waterfallsSource);
  } catch (const std::exception& error) {
    HLOG_ERROR_FORMAT("[CP] Creating the waterfall source failed: {0}", error.what());
    waterfallsSource_.reset();
  }
  return waterfallsSource_ != nullptr;
}

void CrossPromoService::CreateTargets() {
  impressionTargets_ = CreateSorted(environment_.impressionTargets ? *environment_.impressionTargets
                                                                   : ImpressionTargets());
  clickTargets_ =
      CreateSorted(environment_.clickTargets ? *environment_.clickTargets : ClickTargets());
}

// Clearing drops only the service's references; an offer still in progress holds its own list and
// keeps its targets alive until it ends.
void CrossPromoService::DestroyTargets() {
  for (const auto& target : impressionTargets_) target->Deinitialize();
  impressionTargets_.clear();
  for (const auto& target : clickTargets_) target->Deinitialize();
  clickTargets_.clear();
}

void CrossPromoService::Deinitialize() {
  if (waterfallsSource_) {
    waterfallsSource_->Deinitialize();
    waterfallsSource_.reset();  // a second shut-down must not deinitialise it again
  }
  if (!isInitialized_) return;
  DestroyTargets();
  for (AdUnit adUnit : kInitializationOrder) GetAdUnitController(adUnit)->Deinitialize();
  adFilter_->Deinitialize();
  assetsDownloadManager_.StopAllDownloads();
  // Released after the controllers have shut down, because pointers from GetAdUnitConfiguration
  // lead into the node. From here on DefaultPlacement is empty.
  configNode_.reset();
  isInitialized_ = false;
}

// Prefers the environment's manager, then the platform's, then the desktop one. Asked before
// Initialize, the last is made without the installedGames list and replaced later, so callers
// should not keep the reference.
rv::IPackageManager& CrossPromoService::PackageManager() {
  if (environment_.packageManager) return *environment_.packageManager;
  if (rv::IPackageManager* platform = rv::InstalledPackageManager()) return *platform;
  if (!desktopPackageManager_)
    desktopPackageManager_ = std::make_unique<rv::DesktopPackageManager>();
  return *desktopPackageManager_;
}

bool CrossPromoService::CanShowAd(const AdFilterArgs& args) {
  return adFilter_ && adFilter_->CanShowAd(args);
}

IAdUnitController* CrossPromoService::GetAdUnitController(AdUnit adUnit) const {
  // The signed copy lets negative values be caught too: -1 and kAdUnitCount both throw before the
  // array is indexed.
  const auto index = static_cast<std::int32_t>(adUnit);
  if (index < 0 || index >= static_cast<std::int32_t>(kAdUnitCount)) {
    throw Utility::ArgumentOutOfRange("adUnit",
                                      "Specified argument was out of the range of valid values. "
                                      "Parameter name: adUnit. Actual value was " +
                                          std::to_string(index) + ".");
  }
  return controllers_[static_cast<std::size_t>(index)].get();
}

const AdUnitConfiguration* CrossPromoService::GetAdUnitConfiguration(AdUnit adUnit) const {
  (void)GetAdUnitController(adUnit);  // rejects a value outside the formats
  return configNode_ ? configNode_->ForAdUnit(adUnit) : nullptr;
}

const EmbeddedSquareAdUnitConfiguration* CrossPromoService::GetEmbeddedSquareConfiguration() const {
  return configNode_ ? &configNode_->embeddedSquareConfiguration : nullptr;
}

// Empty when there is no configuration, which IsAdAvailable and GetAd take to mean that no advert
// can be had.
std::string CrossPromoService::DefaultPlacement(AdUnit adUnit) const {
  const AdUnitConfiguration* configuration = GetAdUnitConfiguration(adUnit);
  return configuration ? configuration->defaultPlacementIdentifier : std::string();
}

bool CrossPromoService::IsAdAvailable(AdUnit adUnit) {
  return IsAdAvailable(adUnit, DefaultPlacement(adUnit));
}

bool CrossPromoService::IsAdAvailable(AdUnit adUnit, const std::string& placement) {
  // Answered before the format is checked, so an empty placement gives false even for a format
  // that GetAdUnitController would reject.
  if (placement.empty()) return false;
  IAdUnitController* controller = GetAdUnitController(adUnit);
  return controller && controller->IsAdAvailableForPlacement(placement);
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit adUnit) {
  // Without a configuration (before start-up, after shut-down) there is no placement: none.
  const std::string placement = DefaultPlacement(adUnit);
  return placement.empty() ? nullptr : GetAd(adUnit, placement);
}

// Unlike IsAdAvailable, passes an empty placement on to the controller.
std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit adUnit, const std::string& placement) {
  IAdUnitController* controller = GetAdUnitController(adUnit);
  return controller ? controller->GetAdForPlacement(placement) : nullptr;
}

// The queue advances before any target is asked, so the next advert's turn comes even when no
// target accepts the impression. Exceptions thrown here, including the one for a format out of
// range, are logged and do not reach the caller.
void CrossPromoService::ExecuteImpression(AdUnit adUnit, DisplayedAdInfo info) {
  try {
    if (IAdUnitController* controller = GetAdUnitController(adUnit))
      controller->AdvanceQueue(info.placementIdentifier);
    auto targets =
        std::make_shared<const std::vector<std::shared_ptr<IImpressionTarget>>>(impressionTargets_);
    OfferInTurn(
        targets, 0,
        [adUnit, info](IImpressionTarget& target) {
          return target.ExecuteImpression(adUnit, info);
        },
        {"[cp] Error when processing impression.\n{0}",
         "[cp] Could not find suitable target for impression!"},
        [] {});
  } catch (const std::exception& error) {
    HLOG_ERROR_FORMAT("[cp] Unexpected error while processing impression.\n {0}.", error.what());
  }
}

// The task completes once a target accepts or all have refused, and does not tell which. Unlike
// ExecuteImpression, a click leaves the advert queue where it is.
Utility::Task<void> CrossPromoService::ExecuteClickAsync(AdUnit adUnit, DisplayedAdInfo info) {
  Utility::TaskCompletionSource<void> completion;
  try {
    auto targets =
        std::make_shared<const std::vector<std::shared_ptr<IClickTarget>>>(clickTargets_);
    OfferInTurn(
        targets, 0,
        [adUnit, info](IClickTarget& target) { return target.ExecuteClick(adUnit, info); },
        {"[cp] Error when processing click.\n{0}",
         "[cp] Could not find suitable target for invoking click!"},
        [completion]() mutable { completion.TrySetResult(); });
  } catch (const std::exception& error) {
    HLOG_ERROR_FORMAT("[cp] Unexpected error while processing click.\n {0}.", error.what());
    // Completes the task after a failure too, so that a waiting caller is not left hanging; the
    // Try form allows for a task that done has already completed.
    completion.TrySetResult();
  }
  return completion.GetTask();
}

}  // namespace Halvora::CrossPromo
