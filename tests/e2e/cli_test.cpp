// The doctor-game command line, run as a program: check, replay, autoplay and their exit codes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "support/temp_dir.h"

namespace {

struct Result {
  int code;
  std::string out;
};

Result run(const std::string& args) {
  const std::string cmd = std::string(DG_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  const int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

using dg_test::TempDir;

TEST(Cli, CheckIsCleanOnTheGameAndNamesFileAndPathOfATypo) {
  TempDir data("check");
  const Result clean = run("check --data-dir " + data.str());
  EXPECT_EQ(clean.code, 0) << clean.out;

  // The game's own scenes with one field name misspelt.
  TempDir assets("typo");
  std::filesystem::copy(DG_TEST_ASSETS, assets.path, std::filesystem::copy_options::recursive);
  const auto file = assets.path / "scenes/GamePlay2.json";
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  in.close();
  const auto at = text.find("\"ThirdScreen\"");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 13, "\"ThirdScren\"");
  std::ofstream(file) << text;
  const Result bad = run("check --assets " + assets.str() + " --data-dir " + data.str());
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.out.find("GamePlay2.json: /objects/"), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("unknown field 'ThirdScren'"), std::string::npos) << bad.out;

  // The game does not start on it either.
  std::ofstream(data.path / "s.replay") << "wait 1\n";
  const Result start = run("replay " + (data.path / "s.replay").string() + " --quiet --assets " + assets.str() +
                           " --data-dir " + data.str());
  EXPECT_EQ(start.code, 2) << start.out;
}

TEST(Cli, ReplayWaitsPrintsTimeAndFailsOnAMismatch) {
  TempDir data("replay");
  const auto script = data.path / "s.replay";
  std::ofstream(script) << "# half a second\nwait 0.5\nprint time\nexpect time scale 1\nexpect time game 3\n";
  const Result r = run("replay " + script.string() + " --scene GamePlay2 --quiet --data-dir " + data.str());
  EXPECT_EQ(r.code, 1) << r.out;
  // One frame of the first scene runs before the named one, so game time is half a second and a frame.
  EXPECT_NE(r.out.find("time game=0.517 real=0.517 scale=1 scene=GamePlay2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("line 5: expect time game 3: expected game=3, found 0.517"), std::string::npos) << r.out;

  std::ofstream(script) << "wait 0.5\nfly away\n";
  const Result bad = run("replay " + script.string() + " --quiet --data-dir " + data.str());
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.out.find("line 2"), std::string::npos) << bad.out;
}

TEST(Cli, ReplayReadsTheAdStackAndTheAnalyticsEvents) {
  TempDir data("ads");
  const auto script = data.path / "s.replay";
  std::ofstream(script) << "wait 2\nprint ads\nexpect ads inter.loaded 1\nexpect ads currentBanner Nothing\n"
                           "expect ads fullscreen appOpen\nexpect event LevelCompleted1\n";
  const Result r = run("replay " + script.string() + " --scene GamePlay2 --quiet --data-dir " + data.str());
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("ads currentBanner=Nothing previousBanner=Nothing _bShowOpenAppNow=1 inter.loaded=1"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("line 3"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("line 5"), std::string::npos) << "the first app-open ad of the run is up: " << r.out;
  EXPECT_NE(r.out.find("line 6: expect event LevelCompleted1: no analytics event named 'LevelCompleted1'"),
            std::string::npos)
      << r.out;
}

// The wound screen's controls and popups through a replay: the settings panel folds out, the music
// switch changes its sprite, pause shows its interstitial and freezes the game until resume, and the back
// key opens the exit popup, which the no button closes.
TEST(Cli, ReplayDrivesTheScreenControlsAndPopups) {
  TempDir data("controls");
  const auto script = data.path / "s.replay";
  std::ofstream(script) << R"(wait 7
tap SettingButton
wait 1
expect HomeButton pos 0,-100,0
expect SoundButton pos 0,-200,0
tap SoundButton
expect SoundButton sprite "Pelu_UI/2- Selection Screen/sound_off_button"
tap PauseButton
wait 1.2
expect ads fullscreen interstitial
tap AdClose
wait 0.5
expect time scale 0
tap ResumeButton
wait 1
expect time scale 1
expect event Pause0
expect event Resume0
back
wait 0.5
expect ExitPopupParent shown 1
expect time scale 0
tap NoButton
wait 0.5
expect ExitPopupParent active 0
expect time scale 1
)";
  const Result r = run("replay " + script.string() + " --scene GamePlay2 --quiet --data-dir " + data.str());
  EXPECT_EQ(r.code, 0) << r.out;
}

TEST(Cli, BadArgumentsAreRefused) {
  for (const char* args : {"--patient 4", "--ailment x", "fly", "replay", "--scene"}) {
    const Result r = run(args);
    EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
  }
}

TEST(Cli, AutoplayCompletesTheWoundScreen) {
  TempDir data("auto");
  const Result r = run("autoplay --scene GamePlay2 --patient 2 --ailment 2 --quiet --data-dir " + data.str());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("step ointment done"), std::string::npos);
  EXPECT_NE(r.out.find("step stitch4 done"), std::string::npos);
  EXPECT_NE(r.out.find("completed scene=GamePlay2 seconds="), std::string::npos) << r.out;
}

}  // namespace
