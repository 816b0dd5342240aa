/*
 * Writes the record to be encrypted and then the request body that carries its cipher text, both
 * through Compact.
 */
#include "sdk/SubscriptionReport.h"

#include <nlohmann/json.hpp>

namespace sdk {
namespace {

// An indent of -1 gives one line, false leaves non-ASCII text as UTF-8, and replace turns invalid
// bytes into U+FFFD where dump would otherwise throw.
std::string Compact(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string SubscriptionReport::BuildRecord(const std::string& appsFlyerId,
                                            const std::string& advertisingId,
                                            const rv::StorePurchase& purchase) {
  // ordered_json keeps insertion order, so these assignments fix the order of the members.
  nlohmann::ordered_json record;
  record["appsflyer_id"] = appsFlyerId;
  record["idfa"] = advertisingId;
  record["transaction_id"] = purchase.transactionId;
  record["value"] = purchase.localizedPriceText;
  record["name"] = purchase.id;
  record["currency"] = purchase.isoCurrencyCode;
  record["server_version"] = kServerVersion;
  return Compact(record);
}

std::string SubscriptionReport::BuildBody(const std::string& appId, const std::string& data,
                                          const std::string& salt) {
  nlohmann::ordered_json body;
  body["app_id"] = appId;
  body["data"] = data;
  body["salt"] = salt;
  return Compact(body);
}

}  // namespace sdk
