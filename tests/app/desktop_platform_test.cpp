// Every web page the game opens starts an opener process; each is reaped once it is done, so a long
// session does not collect zombies.
#include "app/desktop_platform.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The privacy notice that comes with the game opens from the game's own folder as a file address; a
// page the folder does not hold opens nothing.
TEST(DesktopPlatform, APageOfTheGameOpensFromItsFolder) {
  dg_test::TempDir dir("desktop-pages");
  std::filesystem::create_directories(dir.path / "my data");
  std::ofstream(dir.path / "my data" / "privacy.html") << "<h1>Privacy</h1>";
  const std::filesystem::path opener = dir.path / "opener.sh", got = dir.path / "got.txt";
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << got.string() << "'\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  app::DesktopPlatform p({}, opener.string(), dir.path / "my data");
  EXPECT_FALSE(p.openUrl("terms.html"));
  ASSERT_TRUE(p.openUrl("privacy.html"));
  for (int i = 0; i < 300 && p.runningChildren() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    p.reapChildren();
  }
  std::ifstream in(got);
  const std::string address((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(address, "file://" + (dir.path / "my%20data" / "privacy.html").string());
}

}  // namespace
