#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The parts of a store receipt that purchase verification sends: the purchase data and its
// signature, found in the receipt's "Payload" member (a JSON text, or an object).
struct PurchaseReceipt {
  std::string purchaseData;  // "json"
  std::string signature;     // "signature"

  // None when the receipt or its payload does not decode, or "json" or "signature" is missing
  // or not a text. Any thread.
  static std::optional<PurchaseReceipt> Decode(std::string_view receipt);
};

}  // namespace sdk
