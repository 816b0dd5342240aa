#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rv {

// The pieces of an absolute address, as the HTTP client's own URL parser reads them. The host is
// lower-cased; the query is the text after "?" up to any "#", exactly as written (neither
// decoded nor re-encoded).
struct UrlParts {
  std::string scheme;  // lower-case
  std::string host;
  std::string query;
  bool hasQuery = false;
};

// nullopt when the text is not an absolute address (no scheme, a relative path, unparsable).
// Any scheme is accepted here; callers decide which they allow. Any thread.
std::optional<UrlParts> ParseAbsoluteUrl(std::string_view text);

}  // namespace rv
