/*
 * Checks how ParseUrl splits a URL into scheme and host, and which URLs IsHttpsOrLoopbackUrl lets
 * through. One table drives both, so the permission is always checked against the same text as the
 * host.
 */
#include "host/net/url_parts.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlParts, TheHostIsTheOneTheRequestReaches) {
  struct Case {
    const char* url;
    const char* scheme;  // nullptr: not a URL
    const char* host;
    bool allowed;  // https anywhere, http to this machine only
  };
  for (const Case& c : {
           Case{"https://settings.publisher.invalid/game.json", "https", "settings.publisher.invalid", true},
           Case{"HTTPS://Example.org/", "https", "Example.org", true},
           Case{"http://127.0.0.1:8080/doc.json", "http", "127.0.0.1", true},
           Case{"http://localhost/doc.json", "http", "localhost", true},
           Case{"http://[::1]:9/", "http", "[::1]", true},
           Case{"http://127.0.0.1@other.invalid/", "http", "other.invalid", false},
           Case{"http://127.0.0.1:80@other.invalid/", "http", "other.invalid", false},
           Case{"http://localhost.other.invalid/", "http", "localhost.other.invalid", false},
           Case{"http://127.0.0.1.other.invalid/", "http", "127.0.0.1.other.invalid", false},
           Case{"http://settings.publisher.invalid/", "http", "settings.publisher.invalid", false},
           Case{"ftp://127.0.0.1/", "ftp", "127.0.0.1", false},
           Case{"file:///etc/hostname", nullptr, nullptr, false},
           Case{"127.0.0.1/doc.json", nullptr, nullptr, false},
           Case{"", nullptr, nullptr, false},
       }) {
    SCOPED_TRACE(c.url);
    const auto parts = host::ParseUrl(c.url);
    ASSERT_EQ(parts.has_value(), c.scheme != nullptr);
    if (parts) {
      EXPECT_EQ(parts->scheme, c.scheme);
      EXPECT_EQ(parts->host, c.host);
    }
    // Also runs for text that did not parse, which must be refused.
    EXPECT_EQ(host::IsHttpsOrLoopbackUrl(c.url), c.allowed);
  }
}

}  // namespace
