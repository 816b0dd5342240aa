#pragma once

#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/sdks/StorePurchase.h"

namespace sdk {

// Attribution: starts the attribution SDK, delivers the install's conversion data (or gives up
// after 10 seconds of real time), hands over the push token for uninstall tracking and reports
// purchases. Lives on the facade's child "AppsFlyerProvider", the object the attribution SDK
// sends its answers to. Main thread only.
class AppsFlyerProvider final : public rv::Component {
 public:
  static constexpr const char* kObjectName = "AppsFlyerProvider";
  static constexpr double kConversionTimeoutSeconds = 10.0;

  AppsFlyerProvider();

  void Initialize(const std::string& appId, const std::string& devKey);
  void SetConsent(bool consent) { hasGdprConsent = consent; }
  void ChangeConsent(bool consent) { hasGdprConsent = consent; }
  bool HasGdprConsent() const { return hasGdprConsent; }

  // Set by the first of: conversion data, its failure, the time-out.
  bool HasConversionData() const { return hasConversionData_; }
  // Raised at each of those, and again for a success after the time-out.
  rv::Event<>& ReceivedConversionData() { return receivedConversionData_; }
  static rv::Event<>& PurchaseValidateSuccess();
  static rv::Event<>& PurchaseValidateFail();

  void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                             const std::map<std::string, std::string>& parameters);
  void TrackAndVerifyPurchase(const rv::StorePurchase& purchase);
  void TrackSubscription(const rv::StorePurchase& purchase);
  void SetUninstallToken(const std::string& token);

 private:
  void RegisterSdkMessages();
  void StartUninstallTracking();
  void OnConversionDataSuccess(const std::string& data);
  void OnConversionDataFail(const std::string& error);
  rv::Routine ConversionTimeout();
  static bool PurchaseReportsDisabled();

  bool hasGdprConsent = false;
  bool hasConversionData_ = false;
  rv::Event<> receivedConversionData_;
  rv::Subscription pushTokenSubscription_;
};

}  // namespace sdk
