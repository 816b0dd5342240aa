#pragma once

#include <string>
#include <string_view>

namespace rv {

struct [[nodiscard]] UrlVerdict {
  bool allowed = false;
  bool loopback = false;  // the host is localhost, 127.0.0.0/8 or ::1
  std::string reason;     // why it was refused; never holds the address itself
};

// Which addresses the HTTP client may reach: https anywhere, plain http only to loopback hosts,
// nothing else. The address is parsed by the same URL parser the transfer uses, so the verdict
// and the transfer cannot read an address differently. Any thread.
class UrlPolicy {
 public:
  static UrlVerdict Check(std::string_view url);
  static bool IsLoopbackHost(std::string_view host);
};

}  // namespace rv
