/*
 * Stands in for the attribution SDK by writing each call into public fields that a test reads
 * directly. Some fields hold only the latest value, while counters and vectors keep the history
 * since construction. Order is kept within one vector, but not between different kinds of call.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdks/IAttributionSdk.h"

namespace rv {

// An attribution SDK for tests: records every call and answers nothing; the test sends the
// SDK's messages itself. Main thread only.
class FakeAttributionSdk final : public IAttributionSdk {
 public:
  // One purchase as it was passed in; receiverObject here belongs to this call and is separate
  // from the one given to InitSdk.
  struct Validation {
    std::string publicKey, signature, purchaseData, price, currency, receiverObject;
    bool hadExtra = false;
  };
  struct SentEvent {
    std::string name;
    AttributionValues values;
  };

  void InitSdk(const std::string& devKey, const std::string& appId,
               const std::string& receiverObject) override;
  void SetCustomerUserId(const std::string& id) override { customerUserId = id; }
  void StartSdk() override { ++startCalls; }
  // Returns the field as it stands, so a test can empty it to act as an SDK that does not know its
  // identifier yet.
  std::string GetAppsFlyerId() override { return appsFlyerId; }
  void ValidateAndSendInAppPurchase(const std::string& publicKey, const std::string& signature,
                                    const std::string& purchaseData, const std::string& price,
                                    const std::string& currency, const AttributionValues* extra,
                                    const std::string& receiverObject) override;
  void SendEvent(const std::string& name, const AttributionValues& values) override {
    events.push_back({name, values});
  }
  void UpdateServerUninstallToken(const std::string& token) override {
    uninstallTokens.push_back(token);
  }
  void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                             const AttributionValues& parameters,
                             const AttributionValues& userParameters) override;
  void SetAdditionalData(const AttributionValues& data) override { additionalData = data; }
  void StartAdRevenue(const std::string& mediation) override { adRevenueMediation = mediation; }

  std::string appsFlyerId = "fake-appsflyer-id";
  std::string devKey, appId, receiverObject;
  // Empty optional means the setter was not called, which differs from a call with empty text.
  std::optional<std::string> customerUserId;
  int initCalls = 0;
  int startCalls = 0;
  std::vector<Validation> validations;
  std::vector<SentEvent> events;
  std::vector<std::string> uninstallTokens;
  std::vector<AttributionValues> storeOpenings;  // the parameters of each call
  // Starts as an empty map, so a call with an empty map leaves no trace here.
  AttributionValues additionalData;
  // Holds the latest mediation name; no value until StartAdRevenue is called.
  std::optional<std::string> adRevenueMediation;
};

}  // namespace rv
