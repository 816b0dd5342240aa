/*
 * Judges whether an address may be requested and whether its host is the local machine. Check
 * parses the text with libcurl, classifies the host through IsLoopbackHost and then picks the
 * verdict by scheme.
 */
#include "platform/net/UrlPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace rv {
namespace {

struct UrlHandleDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
  void operator()(char* text) const { curl_free(text); }
};

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string ReadPart(CURLU* url, CURLUPart part) {
  char* raw = nullptr;
  // A part that cannot be read comes back empty, which Check relies on to refuse an address
  // without a host.
  if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || raw == nullptr) return {};
  std::unique_ptr<char, CurlTextDeleter> text(raw);
  return text.get();
}

}  // namespace

bool UrlPolicy::IsLoopbackHost(std::string_view hostView) {
  std::string host = Lowercase(std::string(hostView));
  // An IPv6 host in an address is bracketed but inet_pton wants it bare, so "[::1]" becomes "::1".
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
    return (ntohl(v4.s_addr) >> 24) == 127;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
    static const in6_addr loopback = IN6ADDR_LOOPBACK_INIT;
    // Comparing the binary form accepts every spelling of ::1, such as 0:0:0:0:0:0:0:1.
    return std::equal(std::begin(v6.s6_addr), std::end(v6.s6_addr), std::begin(loopback.s6_addr));
  }
  return false;
}

UrlVerdict UrlPolicy::Check(std::string_view text) {
  std::unique_ptr<CURLU, UrlHandleDeleter> url(curl_url());
  if (!url) return {false, false, "out of memory"};
  const std::string copy(text);
  // With no flags set, a text without a scheme, or with one libcurl does not support, already
  // fails here.
  if (curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) {
    return {false, false, "the address cannot be parsed"};
  }
  const std::string scheme = Lowercase(ReadPart(url.get(), CURLUPART_SCHEME));
  const std::string host = ReadPart(url.get(), CURLUPART_HOST);
  if (host.empty()) return {false, false, "the address has no host"};
  const bool loopback = IsLoopbackHost(host);
  if (scheme == "https") return {true, loopback, {}};
  if (scheme == "http") {
    if (loopback) return {true, true, {}};
    return {false, false, "plain http is allowed only to loopback hosts"};
  }
  return {false, false, "only http and https addresses are allowed"};
}

}  // namespace rv
