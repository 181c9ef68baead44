// Every web page the game opens starts an opener process; each is reaped once it is done, so a long
// session does not collect zombies.
#include "app/desktop_platform.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

TEST(DesktopPlatform, OpenersAreReapedOnceTheyAreDone) {
  app::DesktopPlatform p({}, "true");  // an opener that hands the page on at once
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(p.openUrl("https://example.org/privacy"));
  EXPECT_FALSE(p.openUrl("file:///etc/passwd"));
  for (int i = 0; i < 200 && p.runningChildren() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    p.reapChildren();
  }
  EXPECT_EQ(p.runningChildren(), 0u);
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1) << "no child of this process is left, zombie or not";
}

}  // namespace
