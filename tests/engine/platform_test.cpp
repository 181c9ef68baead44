#include <gtest/gtest.h>

#include "engine/platform/platform.h"

TEST(Platform, OnlyPlainWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://-x.org", false},
      {"https://a.org/ b", false},
      {"https://a.org/\nb", false},
      {"--help", false},
      {"", false},
  };
  eng::RecordingPlatform p;
  for (const auto& c : cases) {
    EXPECT_EQ(eng::isWebAddress(c.url), c.ok) << c.url;
    EXPECT_EQ(p.openUrl(c.url), c.ok) << c.url;
  }
  EXPECT_EQ(p.openedUrls.size(), 2u);
  EXPECT_EQ(p.refusedUrls.size(), 8u);
}
