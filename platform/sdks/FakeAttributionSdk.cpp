/*
 * Stores what callers pass so that a test can read it back; a repeated InitSdk overwrites the
 * earlier arguments, while purchases and store openings add up in call order.
 */
#include "platform/sdks/FakeAttributionSdk.h"

namespace rv {

void FakeAttributionSdk::InitSdk(const std::string& key, const std::string& id,
                                 const std::string& receiver) {
  ++initCalls;
  devKey = key;
  appId = id;
  receiverObject = receiver;
}

void FakeAttributionSdk::ValidateAndSendInAppPurchase(
    const std::string& publicKey, const std::string& signature, const std::string& purchaseData,
    const std::string& price, const std::string& currency, const AttributionValues* extra,
    const std::string& receiver) {
  // Only the presence of extra is kept: null gives false, an empty map gives true.
  validations.push_back(
      {publicKey, signature, purchaseData, price, currency, receiver, extra != nullptr});
}

void FakeAttributionSdk::AttributeAndOpenStore(const std::string&, const std::string&,
                                               const AttributionValues& parameters,
                                               const AttributionValues&) {
  // The application id, campaign and user parameters are dropped.
  storeOpenings.push_back(parameters);
}

}  // namespace rv
