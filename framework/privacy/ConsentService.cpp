/*
 * Connects the configured consent views with the status stores and runs the asks. OnInitialize
 * creates the controller, then the view list, then starts the automatic ask, and each step relies
 * on the one before. Automatic and explicit asks both go through AskForConsentAsync into Run,
 * which creates a ConsentAskOperation and keeps it in operations_. Subscribers hear of changes
 * through consentStatusChanged_, raised by the operations and by forwarding the controller's
 * event. A null consentStatusController marks a service that was never configured.
 */
#include "framework/privacy/ConsentService.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/core/Configuration.h"
#include "framework/core/ImplementationRegistry.h"
#include "framework/logging/Log.h"

namespace Halvora::Privacy {
namespace {

constexpr const char* kUnsupportedTypeError =
    "Unable to ask for consent. Unsupported consent type.";
constexpr const char* kNoManagementViewError = "Configuration consent view is not configured.";

// The pointer must not be null, as std::rethrow_exception requires; callers here pass it only
// after IsFaulted.
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown exception";
  }
}

// Returns the bits of mask that allowed lacks: binary 011 against 001 gives 010. None means that
// everything in mask is allowed.
ConsentType BitsOutside(ConsentType mask, ConsentType allowed) {
  return static_cast<ConsentType>(static_cast<std::uint32_t>(mask) &
                                  ~static_cast<std::uint32_t>(allowed));
}

}  // namespace

// The shared_ptr in lifetime_ is held by the service and handed to continuations only as a
// weak_ptr, so a failed lock tells them that the service has been destroyed.
ConsentService::ConsentService()
    : CoreService(kFullName), lifetime_(std::make_shared<ConsentService*>(this)) {}

ConsentService::~ConsentService() = default;

void ConsentService::OnInitialize() {
  const auto configuration = Configuration::Current();
  // Leaving here keeps the controller null and supportedConsentTypes at None, which the public
  // methods test before doing any work.
  if (!configuration || !configuration->HasKey(ConsentConfigNode::kConfigNodeKey)) {
    HLOG_ERROR_FORMAT("'{0}' is not set up. This is required for {1} to work.", "ConsentConfigNode",
                      "ConsentService");
    return;
  }
  configNode = configuration->GetNode<ConsentConfigNode>();
  consentStatusController =
      std::make_shared<ConsentStatusController>(configNode->consentStatusDataTypeName);
  // The handler raises consentStatusChanged_, which is declared before controllerChanged_, so the
  // subscription is destroyed before the event it uses.
  controllerChanged_ = consentStatusController->SubscribeConsentStatusChanged(
      [this](ConsentType type, ConsentStatus status) {
        consentStatusChanged_.Raise(type, status);
      });
  // Must precede the automatic ask: AskForConsentAsync rejects types missing from
  // supportedConsentTypes, and that mask is filled here.
  CreateViewsInfos();
  AskForConsentAutomatically();
}

// With supportedConsentTypes back at None, a later ask for any type gets the unsupported-type
// result. The controller is kept, so reads and writes of statuses still reach the stores.
void ConsentService::OnDeinitialize() {
  consentViewsInfo.clear();
  consentConfigurationView.reset();
  supportedConsentTypes = ConsentType::None;
  controllerChanged_.Reset();
}

// Returns the resolved name instead of the configured text, so CreateViewsInfos can merge entries
// that spell the same view differently. The type mask starts at None and is filled by the caller.
std::optional<ConsentViewInfo> ConsentService::ResolveView(const std::string& typeName) {
  const std::string resolved = ImplementationRegistry<IConsentView>::Instance().Resolve(typeName);
  if (resolved.empty()) {
    HLOG_ERROR_FORMAT("{0} consent view type '{1}' not found. Check '{2}'.", "ConsentService",
                      typeName, "ConsentConfigNode");
    return std::nullopt;
  }
  return ConsentViewInfo{resolved, ConsentType::None};
}

void ConsentService::CreateViewsInfos() {
  for (const ConsentTypeViewConfiguration& entry : configNode->consentTypeViewConfigurations) {
    // A skipped entry adds nothing to supportedConsentTypes, so its types cannot be asked for
    // unless another entry provides a view for them.
    if (entry.consentViewTypeName.empty()) continue;
    const auto resolved = ResolveView(entry.consentViewTypeName);
    if (!resolved) continue;
    auto info = std::find_if(consentViewsInfo.begin(), consentViewsInfo.end(),
                             [&](const ConsentViewInfo& known) {
                               return known.consentViewType == resolved->consentViewType;
                             });
    // The iterator returned by insert replaces info, since growth may invalidate the old one. Two
    // entries that give one view different types end as a single info with both bits, so an ask
    // shows that view once.
    if (info == consentViewsInfo.end()) info = consentViewsInfo.insert(info, *resolved);
    info->consentType |= entry.consentType;
    supportedConsentTypes |= entry.consentType;
  }
  // Asks show views in list order, so this sort decides which comes first. It runs after merging
  // because the priority depends on the complete mask, and being stable it keeps configuration
  // order between equals.
  std::stable_sort(consentViewsInfo.begin(), consentViewsInfo.end(),
                   [](const ConsentViewInfo& a, const ConsentViewInfo& b) {
                     return ConsentPriorityIndex(a.consentType) <
                            ConsentPriorityIndex(b.consentType);
                   });
  if (configNode->consentManagementViewTypeName.empty()) return;
  consentConfigurationView = ResolveView(configNode->consentManagementViewTypeName);
}

void ConsentService::AskForConsentAutomatically() {
  HLOG_INFO_FORMAT("{0} {1}", "ConsentService", "AskForConsentAutomatically");
  // Empty and None differ: an empty optional means there is no entry list and every single type is
  // considered, while None means the list exists but no entry asks automatically.
  std::optional<ConsentType> automatic;
  if (configNode->hasConsentTypeViewConfigurations) {
    automatic = ConsentType::None;
    for (const ConsentTypeViewConfiguration& entry : configNode->consentTypeViewConfigurations) {
      if (entry.askForConsentAutomatically && !entry.consentViewTypeName.empty()) {
        *automatic |= entry.consentType;
      }
    }
  }
  // Looking for Unknown makes sense only once the stores have finished initializing. The service
  // may be destroyed during that wait, hence the weak pointer.
  consentStatusController->WaitForInitialization().Then(
      [weak = std::weak_ptr<ConsentService*>(lifetime_),
       automatic](const Utility::Task<void>& ready) {
        const auto alive = weak.lock();
        if (!alive) return;
        ConsentService& self = **alive;
        if (ready.IsFaulted()) {
          HLOG_ERROR("ConsentService AskForConsentAutomatically failed: " +
                     Describe(ready.Exception()));
          return;
        }
        // If two types are automatic and one already has an answer, only the other lands in this
        // mask. The remaining types go into one ask, so a view that covers several of them is
        // shown once.
        ConsentType unanswered = ConsentType::None;
        for (ConsentType single : kSingleConsentTypes) {
          if (automatic && !HasAny(*automatic, single)) continue;
          if (self.GetConsentStatus(single) == ConsentStatus::Unknown) unanswered |= single;
        }
        if (unanswered == ConsentType::None) return;
        self.AskForConsentAsync(unanswered).Then([](const Utility::Task<ConsentViewResult>& asked) {
          if (asked.IsFaulted()) {
            HLOG_ERROR("ConsentService AskForConsentAutomatically failed: " +
                       Describe(asked.Exception()));
          }
        });
      });
}

rv::Subscription ConsentService::SubscribeConsentStatusChanged(
    std::function<void(ConsentType, ConsentStatus)> handler) {
  return consentStatusChanged_.Subscribe(std::move(handler));
}

// Takes a single type only; a combined mask has no one status to return, so it is logged and
// answered with Unknown.
ConsentStatus ConsentService::GetConsentStatus(ConsentType type) {
  if (!IsSingleConsentType(type)) {
    HLOG_WARNING_FORMAT(
        "{0} {1} invalid '{2}'. {1} method does not support '{2}' parameter in form of bitmask.",
        "ConsentService", "GetConsentStatus", "consentType");
    return ConsentStatus::Unknown;
  }
  return consentStatusController ? consentStatusController->GetConsentStatus(type)
                                 : ConsentStatus::Unknown;
}

void ConsentService::SetConsentStatus(ConsentType mask, ConsentStatus status) {
  if (!consentStatusController) {
    HLOG_WARNING_FORMAT(
        "ConsentService SetConsentStatus of '{0}' has no effect: the service is not "
        "configured. Add the '{1}' node to the application configuration.",
        mask, ConsentConfigNode::kConfigNodeKey);
    return;
  }
  // The mask is split because the controller picks the store by comparing against
  // AdvertisingIdentifier exactly; a combined mask would go to the general store whole.
  for (ConsentType single : kSingleConsentTypes) {
    if (HasAny(mask, single)) consentStatusController->SetConsentStatus(single, status);
  }
}

Utility::Task<ConsentViewResult> ConsentService::AskForConsentAsync(ConsentType mask) {
  // All or nothing: if one of two requested types has no view, nothing is shown for the other
  // either.
  const ConsentType unsupported = BitsOutside(mask, supportedConsentTypes);
  if (unsupported != ConsentType::None) {
    HLOG_ERROR_FORMAT(
        "{0} {1} unable to ask for consent of type '{2}'. Supported consent types are "
        "'{3}'. Configure consent views for missing types in '{4}'.",
        "ConsentService", "AskForConsentAsync", unsupported, supportedConsentTypes,
        "ConsentConfigNode");
    return Utility::Task<ConsentViewResult>::FromResult(
        ConsentViewResult::FromError(kUnsupportedTypeError));
  }
  // Without a controller no type is supported, so only an empty mask gets this far. It receives an
  // empty list and not an error.
  if (!consentStatusController) {
    return Utility::Task<ConsentViewResult>::FromResult(ConsentViewResult::FromList({}));
  }
  std::vector<ConsentViewInfo> views;
  // A view is chosen when it shares any type with the mask, and is then asked with its full
  // configured types: a view set up for two types asks for both even if one was requested. Copying
  // keeps the priority order.
  std::copy_if(consentViewsInfo.begin(), consentViewsInfo.end(), std::back_inserter(views),
               [mask](const ConsentViewInfo& info) { return HasAny(info.consentType, mask); });
  return Run(ConsentAskOperation::Kind::Ask, std::move(views), mask);
}

Utility::Task<ConsentViewResult> ConsentService::OpenConsentManagementAsync() {
  if (!consentConfigurationView || !consentStatusController) {
    return Utility::Task<ConsentViewResult>::FromResult(
        ConsentViewResult::FromError(kNoManagementViewError));
  }
  // Only the view name is taken from the configuration; the types are set to All because the
  // management view covers everything.
  ConsentViewInfo all{consentConfigurationView->consentViewType, ConsentType::All};
  return Run(ConsentAskOperation::Kind::Management, {all}, ConsentType::All);
}

Utility::Task<ConsentViewResult> ConsentService::Run(ConsentAskOperation::Kind kind,
                                                     std::vector<ConsentViewInfo> views,
                                                     ConsentType requested) {
  // Only finished operations may go. Continuations hold them weakly, so erasing a running one
  // would stop it and leave its caller's task incomplete.
  std::erase_if(operations_, [](const auto& operation) { return operation->IsFinished(); });
  auto operation = std::make_shared<ConsentAskOperation>(
      kind, consentStatusController, std::move(views), requested, consentStatusChanged_);
  operations_.push_back(operation);
  operation->Start();
  return operation->Result();
}

}  // namespace Halvora::Privacy
