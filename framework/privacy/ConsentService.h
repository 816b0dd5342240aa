#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/core/CoreService.h"
#include "framework/privacy/ConsentAskOperation.h"
#include "framework/privacy/ConsentConfigNode.h"
#include "framework/privacy/ConsentStatusController.h"
#include "framework/privacy/ConsentViewInfo.h"
#include "framework/privacy/IConsentService.h"
#include "platform/engine/Event.h"

namespace Halvora::Privacy {

// The framework's consent service. Initialize reads the "consent" node, creates the status
// stores and the view list, and asks automatically for the automatically asked types that are
// still Unknown. Without the node (or before Initialize) it answers as if nothing were
// configured: Unknown on reads, a warning on writes, the unsupported-type result on asks.
// Register it with Core under ConsentService and IConsentService. Main thread only.
class ConsentService final : public CoreService, public IConsentService {
 public:
  static constexpr const char* kFullName = "Halvora.Privacy.ConsentService";

  ConsentService();
  ~ConsentService() override;

  rv::Subscription SubscribeConsentStatusChanged(
      std::function<void(ConsentType, ConsentStatus)> handler) override;
  ConsentStatus GetConsentStatus(ConsentType type) override;
  void SetConsentStatus(ConsentType mask, ConsentStatus status) override;
  Utility::Task<ConsentViewResult> AskForConsentAsync(ConsentType mask) override;
  Utility::Task<ConsentViewResult> OpenConsentManagementAsync() override;

  ConsentType SupportedConsentTypes() const { return supportedConsentTypes; }
  const std::vector<ConsentViewInfo>& ConsentViewsInfo() const { return consentViewsInfo; }

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;

 private:
  void CreateViewsInfos();
  std::optional<ConsentViewInfo> ResolveView(const std::string& typeName);
  void AskForConsentAutomatically();
  Utility::Task<ConsentViewResult> Run(ConsentAskOperation::Kind kind,
                                       std::vector<ConsentViewInfo> views, ConsentType requested);

  std::shared_ptr<ConsentConfigNode> configNode;
  std::shared_ptr<ConsentStatusController> consentStatusController;
  std::vector<ConsentViewInfo> consentViewsInfo;
  ConsentType supportedConsentTypes = ConsentType::None;
  std::optional<ConsentViewInfo> consentConfigurationView;
  rv::Event<ConsentType, ConsentStatus> consentStatusChanged_;
  rv::Subscription controllerChanged_;
  // Asks in flight (finished ones are dropped when the next one starts). Declared after the
  // event they raise, so they go first.
  std::vector<std::shared_ptr<ConsentAskOperation>> operations_;
  // Lets a continuation tell whether this service still exists.
  std::shared_ptr<ConsentService*> lifetime_;
};

}  // namespace Halvora::Privacy
