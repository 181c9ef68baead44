// The headless commands start without the window's libraries: the loader's own list of what the process
// loaded (LD_DEBUG=files) names no SDL library, while a replay that draws a picture does load them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using dg_test::TempDir;

// The command run without any display, with the loader listing each library it loads.
dg_test::ProgramResult loaderList(const std::string& args) {
  return dg_test::runProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LD_DEBUG=files " +
                             std::string(DG_BINARY) + " " + args);
}

bool loadsSdl(const std::string& loaderOutput) { return loaderOutput.find("file=libSDL2") != std::string::npos; }

bool consoleDisplayPossible() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().starts_with("card")) return true;
  return false;
}

TEST(HeadlessLibraries, NoHeadlessCommandLoadsSdl) {
  TempDir data("no-sdl");
  const std::string script = (data.path / "s.replay").string();
  std::ofstream(script) << "wait 1\nprint state\n";
  const std::string where = " --quiet --data-dir " + data.str();
  struct Case {
    const char* what;
    std::string args;
  };
  std::vector<Case> cases = {
      {"check", "check" + where},
      {"replay", "replay " + script + where},
      {"autoplay", "autoplay --scene GamePlay3" + where},
      {"monkey", "monkey --scene MainMenu --events 200" + where},
  };
  // Headless play: without a display, and without a graphics device on which SDL could open the console's.
  if (!consoleDisplayPossible()) cases.push_back({"play without a display", "play --seconds 1" + where});
  for (const Case& c : cases) {
    const auto r = loaderList(c.args);
    EXPECT_EQ(r.code, 0) << c.what << "\n" << r.out.substr(0, 4000);
    EXPECT_NE(r.out.find("file="), std::string::npos) << c.what << ": the loader listed nothing";
    EXPECT_FALSE(loadsSdl(r.out)) << c.what << " loaded SDL";
  }
}

#ifdef DG_HAVE_WINDOW
TEST(HeadlessLibraries, AReplayThatDrawsLoadsTheWindowFrontEnd) {
  TempDir data("shot-sdl");
  const std::string script = (data.path / "s.replay").string();
  std::ofstream(script) << "wait 0.2\nshot " << (data.path / "frame.png").string() << "\n";
  const auto r = loaderList("replay " + script + " --quiet --data-dir " + data.str());
  EXPECT_EQ(r.code, 0) << r.out.substr(0, 4000);
  EXPECT_TRUE(loadsSdl(r.out)) << "drawing a picture needs the window's libraries";
  EXPECT_TRUE(std::filesystem::exists(data.path / "frame.png"));
}
#endif

}  // namespace
