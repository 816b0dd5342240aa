#pragma once

#include <optional>
#include <string>

namespace Halvora::CrossPromo {

// The rules for the addresses a click may request and open.
class StoreLink {
 public:
  // The web host of the store's pages; the store test matches it exactly or as a subdomain.
  static constexpr const char* kStoreWebHost = "play.google.com";
  static constexpr const char* kStoreAppAddress = "market://details";

  // An absolute http or https address: the only kind a click requests.
  static bool IsRequestable(const std::string& address);
  // An absolute http, https or market address: the only kind a click opens.
  static bool IsOpenable(const std::string& address);
  // The address to open for a click's target: "market://details" + the target's query (raw,
  // with its "?") when the target's host is the store's web host or one of its subdomains,
  // otherwise the target unchanged. nullopt when the target is not openable.
  static std::optional<std::string> AddressToOpen(const std::string& target);
};

}  // namespace Halvora::CrossPromo
