#pragma once

#include <string>

#include "platform/sdks/StorePurchase.h"

namespace sdk {

// The texts of a subscription report, built with the JSON library (never by concatenation),
// compact and with their members in the order the server expects. Any thread.
class SubscriptionReport {
 public:
  static constexpr const char* kServerVersion = "1.0";

  // {"appsflyer_id","idfa","transaction_id","value","name","currency","server_version"}, the
  // plaintext that is encrypted.
  static std::string BuildRecord(const std::string& appsFlyerId, const std::string& advertisingId,
                                 const rv::StorePurchase& purchase);
  // {"app_id","data","salt"}, the request body.
  static std::string BuildBody(const std::string& appId, const std::string& data,
                               const std::string& salt);
};

}  // namespace sdk
