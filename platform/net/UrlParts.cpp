/*
 * Splits the text of an absolute address into scheme, host and query with libcurl's URL parser.
 * One parser handle takes in the whole text, then each part is read from it, copied into a
 * std::string and freed. A text the parser refuses, or one without a scheme, gives nullopt.
 */
#include "platform/net/UrlParts.h"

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

std::optional<std::string> ReadPart(CURLU* url, CURLUPart part) {
  char* raw = nullptr;
  // A part the address lacks is reported as an error code, so it becomes nullopt here.
  if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || raw == nullptr) return std::nullopt;
  std::unique_ptr<char, CurlTextDeleter> text(raw);
  return std::string(text.get());
}

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::optional<UrlParts> ParseAbsoluteUrl(std::string_view text) {
  std::unique_ptr<CURLU, UrlHandleDeleter> url(curl_url());
  if (!url) return std::nullopt;
  // libcurl needs a terminating null, which a string_view does not promise.
  const std::string copy(text);
  // No scheme guessing: a relative or scheme-less text is refused, not completed.
  if (curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  UrlParts parts;
  parts.scheme = Lowercase(ReadPart(url.get(), CURLUPART_SCHEME).value_or(""));
  // A missing host is left empty, not refused; only a missing scheme refuses the address.
  parts.host = Lowercase(ReadPart(url.get(), CURLUPART_HOST).value_or(""));
  if (parts.scheme.empty()) return std::nullopt;
  if (auto query = ReadPart(url.get(), CURLUPART_QUERY)) {
    parts.query = std::move(*query);
    parts.hasQuery = true;
  }
  return parts;
}

}  // namespace rv
