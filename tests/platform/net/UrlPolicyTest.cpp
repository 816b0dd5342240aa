/*
 * Runs a table of addresses through UrlPolicy::Check and compares the verdicts; a refusal must
 * also give a reason that does not quote the address.
 */
#include <gtest/gtest.h>

#include "platform/net/UrlPolicy.h"

namespace rv {
namespace {

TEST(UrlPolicyTest, HttpsAnywherePlainHttpOnlyToLoopbackNothingElse) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.com/path", true},
      {"HTTPS://example.com", true},
      {"http://127.0.0.1:8080/x", true},
      {"http://127.3.4.5/", true},
      {"http://localhost/", true},
      {"http://[::1]:9000/", true},
      {"http://example.com/", false},
      {"http://128.0.0.1/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://user@example.com@127.0.0.1/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"not an address", false},
      {"", false},
  };
  for (const Case& c : cases) {
    const UrlVerdict verdict = UrlPolicy::Check(c.url);
    EXPECT_EQ(verdict.allowed, c.allowed) << c.url;
    if (!verdict.allowed) {
      EXPECT_FALSE(verdict.reason.empty()) << c.url;
      // Searching for an empty string always matches at position 0, so an empty address has to
      // skip this check.
      if (*c.url != '\0') {
        EXPECT_EQ(verdict.reason.find(c.url), std::string::npos)
            << "the reason repeats the address";
      }
    }
  }
}

}  // namespace
}  // namespace rv
