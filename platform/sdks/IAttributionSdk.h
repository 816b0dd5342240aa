#pragma once

#include <map>
#include <string>

namespace rv {

using AttributionValues = std::map<std::string, std::string>;

// The attribution SDK. Its answers come later as messages (one text argument) to the scene
// object named when the SDK was initialised or a purchase was sent: "onConversionDataSuccess",
// "onConversionDataFail", "didFinishValidateReceipt", "didFinishValidateReceiptWithError",
// "onAppOpenAttribution", "onAppOpenAttributionFailure", "onInviteLinkGenerated",
// "onInviteLinkGeneratedFailure", "onOpenStoreLinkGenerated". Main thread only.
class IAttributionSdk {
 public:
  static constexpr const char* kOnConversionDataSuccess = "onConversionDataSuccess";
  static constexpr const char* kOnConversionDataFail = "onConversionDataFail";
  static constexpr const char* kDidFinishValidateReceipt = "didFinishValidateReceipt";
  static constexpr const char* kDidFinishValidateReceiptWithError =
      "didFinishValidateReceiptWithError";

  virtual ~IAttributionSdk() = default;
  virtual void InitSdk(const std::string& devKey, const std::string& appId,
                       const std::string& receiverObject) = 0;
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void StartSdk() = 0;
  // The SDK's device identifier (empty before the SDK knows it).
  virtual std::string GetAppsFlyerId() = 0;
  // `extra` may be null (no additional parameters).
  virtual void ValidateAndSendInAppPurchase(const std::string& publicKey,
                                            const std::string& signature,
                                            const std::string& purchaseData,
                                            const std::string& price, const std::string& currency,
                                            const AttributionValues* extra,
                                            const std::string& receiverObject) = 0;
  virtual void SendEvent(const std::string& name, const AttributionValues& values) = 0;
  virtual void UpdateServerUninstallToken(const std::string& token) = 0;
  virtual void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                     const AttributionValues& parameters,
                                     const AttributionValues& userParameters) = 0;
  virtual void SetAdditionalData(const AttributionValues& data) = 0;
  virtual void StartAdRevenue(const std::string& mediation) = 0;
};

}  // namespace rv
