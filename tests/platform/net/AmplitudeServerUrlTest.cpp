/*
 * Checks AmplitudeServerUrl::Parse against a table of URLs, each with the origin and path expected
 * or nullptr for a refusal. One loop runs the table, and each failure message carries the URL
 * concerned. An accepted URL must yield an origin with an explicit port and a path ending in the
 * API endpoint; a refused one must yield a reason.
 */
#include "platform/net/AmplitudeServerUrl.h"

#include <gtest/gtest.h>

using Engine::AmplitudeServerUrl;

namespace {

TEST(AmplitudeServerUrl, TakesHttpsAnywhereAndPlainHttpOnlyOnLoopback) {
  struct Case {
    const char* url;
    const char* origin;  // nullptr: refused
    const char* path;
  };
  // A missing port becomes 443 for https and 80 for http, and a trailing slash is not doubled:
  // "/amp/" gives "/amp/2/httpapi". Ports 0 and 65536 sit just outside the valid range.
  const Case cases[] = {
      {"https://api2.amplitude.com", "https://api2.amplitude.com:443", "/2/httpapi"},
      {"https://api.eu.amplitude.com/", "https://api.eu.amplitude.com:443", "/2/httpapi"},
      {"https://proxy.example.org:8443/amp/", "https://proxy.example.org:8443", "/amp/2/httpapi"},
      {"http://127.0.0.1:8765", "http://127.0.0.1:8765", "/2/httpapi"},
      {"http://127.1.2.3", "http://127.1.2.3:80", "/2/httpapi"},
      {"http://localhost:9000", "http://localhost:9000", "/2/httpapi"},
      {"http://[::1]:9000", "http://[::1]:9000", "/2/httpapi"},
      {"http://api2.amplitude.com", nullptr, nullptr},
      {"http://10.0.0.5:8765", nullptr, nullptr},
      {"http://128.0.0.1", nullptr, nullptr},
      {"http://127.1", nullptr, nullptr},  // not a dotted quad: no shortcut past the loopback rule
      {"http://localhost.example.com", nullptr, nullptr},
      {"http://[::2]:9000", nullptr, nullptr},
      {"http://127.0.0.1@evil.example.com", nullptr, nullptr},
      {"ftp://127.0.0.1", nullptr, nullptr},
      {"api2.amplitude.com", nullptr, nullptr},
      {"", nullptr, nullptr},
      {"https://", nullptr, nullptr},
      {"https://host:0", nullptr, nullptr},
      {"https://host:65536", nullptr, nullptr},
      {"https://host:12x", nullptr, nullptr},
      {"https://host:", nullptr, nullptr},
      {"https://host/?q=1", nullptr, nullptr},
      {"https://ho st", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    std::string reason;
    auto parsed = AmplitudeServerUrl::Parse(c.url, &reason);
    if (!c.origin) {
      EXPECT_FALSE(parsed) << c.url;
      EXPECT_FALSE(reason.empty()) << c.url;
      continue;
    }
    // Stops the test on failure, since the lines below dereference the result.
    ASSERT_TRUE(parsed) << c.url << ": " << reason;
    EXPECT_EQ(parsed->Origin(), c.origin) << c.url;
    EXPECT_EQ(parsed->Path(), c.path) << c.url;
  }
}

}  // namespace
