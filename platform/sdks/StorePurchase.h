#pragma once

#include <string>

namespace rv {

enum class ProductType { Consumable, NonConsumable, Subscription };

// A store purchase record as the store reports it. Holds personal data (transaction, receipt):
// never log it.
struct StorePurchase {
  ProductType type = ProductType::Consumable;
  std::string id;                  // the store-independent product identifier
  std::string storeSpecificId;     // the identifier in this store
  std::string localizedPriceText;  // the price as a decimal text with '.' ("4.99")
  std::string isoCurrencyCode;
  std::string receipt;  // the store's receipt, a JSON text
  std::string transactionId;
};

}  // namespace rv
