/*
 * Decides which addresses a click may request or open, and turns web links to the store's host
 * into store-app addresses. Each check parses the text afresh and keeps no state.
 */
#include "framework/crosspromo/StoreLink.h"

#include <string_view>

#include "platform/net/UrlParts.h"

namespace Halvora::CrossPromo {
namespace {

bool IsStoreHost(std::string_view host) {
  const std::string_view store = StoreLink::kStoreWebHost;
  if (host == store) return true;
  return host.size() > store.size() && host.ends_with(store) &&
         host[host.size() - store.size() - 1] == '.';
}

bool IsWebScheme(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

}  // namespace

bool StoreLink::IsRequestable(const std::string& address) {
  const auto parts = rv::ParseAbsoluteUrl(address);
  return parts && IsWebScheme(parts->scheme) && !parts->host.empty();
}

bool StoreLink::IsOpenable(const std::string& address) {
  const auto parts = rv::ParseAbsoluteUrl(address);
  if (!parts) return false;
  if (parts->scheme == "market") return true;
  return IsWebScheme(parts->scheme) && !parts->host.empty();
}

std::optional<std::string> StoreLink::AddressToOpen(const std::string& target) {
  if (!IsOpenable(target)) return std::nullopt;
  // Dereferenced unchecked below, since IsOpenable has already parsed the same text successfully.
  const auto parts = rv::ParseAbsoluteUrl(target);
  if (!IsWebScheme(parts->scheme) || !IsStoreHost(parts->host)) return target;
  std::string address = kStoreAppAddress;
  if (!parts->query.empty()) address += "?" + parts->query;
  return address;
}

}  // namespace Halvora::CrossPromo
