/*
 * Decodes a receipt in two layers: the outer JSON object, then its payload, which is parsed a
 * second time when it is a string.
 */
#include "sdk/PurchaseReceipt.h"

#include <nlohmann/json.hpp>

namespace sdk {

std::optional<PurchaseReceipt> PurchaseReceipt::Decode(std::string_view receipt) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so ends in the check below.
  const nlohmann::json outer = nlohmann::json::parse(receipt, nullptr, false);
  if (!outer.is_object()) return std::nullopt;
  const auto payloadMember = outer.find("Payload");
  if (payloadMember == outer.end()) return std::nullopt;
  nlohmann::json payload = *payloadMember;
  if (payload.is_string())
    payload = nlohmann::json::parse(payload.get<std::string>(), nullptr, false);
  if (!payload.is_object()) return std::nullopt;
  const auto json = payload.find("json");
  const auto signature = payload.find("signature");
  if (json == payload.end() || signature == payload.end() || !json->is_string() ||
      !signature->is_string()) {
    return std::nullopt;
  }
  return PurchaseReceipt{json->get<std::string>(), signature->get<std::string>()};
}

}  // namespace sdk
