#pragma once

#include <string>

#include "platform/net/MainThreadPoster.h"
#include "platform/sdks/IAttributionSdk.h"

namespace rv {

enum class DesktopConversionAnswer { Organic, NonOrganic, Failure, Never };

struct DesktopAttributionSettings {
  DesktopConversionAnswer conversion = DesktopConversionAnswer::Organic;
  std::string mediaSource;  // NonOrganic: the "media_source" answered
  std::string campaign;     // answered as "campaign" when not empty
  std::string appsFlyerId = "desktop-appsflyer-id";

  // "organic", "non-organic:<source>", "failure" or "never"; anything else gives Organic.
  static DesktopAttributionSettings Parse(const std::string& text);
};

// The attribution stand-in of the desktop: StartSdk answers the conversion data as the settings
// say (or never, so that the receiver's time-out runs); purchase validation always succeeds.
// Events are not sent anywhere. Answers go through the poster. Main thread only.
class DesktopAttributionSdk final : public IAttributionSdk {
 public:
  DesktopAttributionSdk(DesktopAttributionSettings settings, MainThreadPoster poster);

  void InitSdk(const std::string& devKey, const std::string& appId,
               const std::string& receiverObject) override;
  void SetCustomerUserId(const std::string&) override {}
  void StartSdk() override;
  std::string GetAppsFlyerId() override { return settings_.appsFlyerId; }
  void ValidateAndSendInAppPurchase(const std::string& publicKey, const std::string& signature,
                                    const std::string& purchaseData, const std::string& price,
                                    const std::string& currency, const AttributionValues* extra,
                                    const std::string& receiverObject) override;
  void SendEvent(const std::string&, const AttributionValues&) override {}
  // Says on the console that uninstall tracking has a token (the token itself is not shown).
  void UpdateServerUninstallToken(const std::string& token) override;
  void AttributeAndOpenStore(const std::string&, const std::string&, const AttributionValues&,
                             const AttributionValues&) override {}
  void SetAdditionalData(const AttributionValues&) override {}
  void StartAdRevenue(const std::string&) override {}

 private:
  void Post(std::string object, const char* method, std::string argument);
  std::string ConversionJson() const;

  DesktopAttributionSettings settings_;
  MainThreadPoster poster_;
  std::string receiverObject_;
};

}  // namespace rv
