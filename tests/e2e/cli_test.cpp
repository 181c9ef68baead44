// The doctor-game command line, run as a program: check, replay, autoplay and their exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using Result = dg_test::ProgramResult;

// The game's own program with these arguments.
Result run(const std::string& args) { return dg_test::runProgram(std::string(DG_BINARY) + " " + args); }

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

// One broken scene is reported as itself: the scenes after it are not said to miss the long-lived
// objects (the menu's "BackgroundMusic") that the broken one would have brought.
TEST(Cli, ABrokenSceneDoesNotMakeTheLaterOnesMissItsObjects) {
  TempDir data("check-broken");
  TempDir assets("broken");
  std::filesystem::copy(std::filesystem::path(DG_TEST_ASSETS) / "scenes", assets.path / "scenes");
  std::ofstream(assets.path / "scenes/MainMenu.json") << "{\"objects\": [";
  const Result r = run("check --assets " + assets.str() + " --data-dir " + data.str());
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("MainMenu.json: line 1, column 14: not valid JSON"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("BackgroundMusic"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("check: 1 problem\n"), std::string::npos) << r.out;
}

// The terminal shows what a person needs: the command's own lines, warnings and errors. The debug
// lines (the ad lines, the countdown's "Minutes:" every second) go to game.log only, unless --verbose.
TEST(Cli, DebugLinesGoToTheLogFileAndOnTheTerminalOnlyWhenVerbose) {
  TempDir data("quiet");
  const Result r = run("autoplay --scene GamePlay2 --data-dir " + data.str());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("completed scene=GamePlay2"), std::string::npos) << r.out;
  for (const char* debug : {"Minutes:", "Tarvo Plugin::", "Initailizing start called"})
    EXPECT_EQ(r.out.find(debug), std::string::npos) << debug << "\n" << r.out.substr(0, 2000);
  std::ifstream log(data.path / "game.log");
  const std::string logged((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(logged.find("Minutes:"), std::string::npos);
  EXPECT_NE(logged.find("Tarvo Plugin::"), std::string::npos);

  TempDir data2("verbose");
  const Result v = run("autoplay --scene GamePlay2 --verbose --data-dir " + data2.str());
  EXPECT_EQ(v.code, 0) << v.out;
  EXPECT_NE(v.out.find("Minutes:"), std::string::npos);
  EXPECT_NE(v.out.find("Tarvo Plugin::"), std::string::npos);
  EXPECT_NE(v.out.find("completed scene=GamePlay2"), std::string::npos);
}

// What the game refuses to start on, check refuses too: an empty build order, and two objects of one
// name that are not alternatives under their own inactive parents.
TEST(Cli, CheckRefusesWhatTheGameCannotPlay) {
  struct Case {
    const char* name;
    const char* build;
    const char* scene;  // S.json
    const char* says;   // "" when the check is clean
  };
  const Case cases[] = {
      {"EmptyOrder", R"({"scenes": []})", nullptr, "the build order is empty"},
      {"TwoRoots", R"({"scenes": ["S"]})", R"({"objects": [{"name": "Face"}, {"name": "Face"}]})",
       "2 objects are named 'Face' ('Face' and 'Face')"},
      {"UnderOneInactiveParent", R"({"scenes": ["S"]})",
       R"({"objects": [{"name": "C", "active": false, "children": [{"name": "Face"}, {"name": "Face"}]}]})",
       "2 objects are named 'Face' ('C/Face' and 'C/Face')"},
      {"OneOfTwoBranchesActive", R"({"scenes": ["S"]})",
       R"({"objects": [{"name": "C1", "children": [{"name": "Face"}]},
                       {"name": "C2", "active": false, "children": [{"name": "Face"}]}]})",
       "('C1/Face' and 'C2/Face')"},
      {"Alternatives", R"({"scenes": ["S"]})",
       R"({"objects": [{"name": "C1", "active": false, "children": [{"name": "Face"}]},
                       {"name": "C2", "active": false, "children": [{"name": "Face"}]}]})",
       ""},
  };
  for (const Case& c : cases) {
    TempDir assets("assets");
    TempDir data("data");
    std::filesystem::create_directories(assets.path / "scenes");
    std::ofstream(assets.path / "scenes/build.json") << c.build;
    if (c.scene) std::ofstream(assets.path / "scenes/S.json") << c.scene;
    const Result r = run("check --assets " + assets.str() + " --data-dir " + data.str());
    EXPECT_EQ(r.code, *c.says ? 1 : 0) << c.name << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << "\n" << r.out;
  }
}

TEST(Cli, AudienceFileIsCheckedAndTheOptionOverridesIt) {
  struct Case {
    const char* file;  // audience.json; null: none
    const char* says;  // "" when the check is clean
  };
  const Case cases[] = {
      {nullptr, ""},
      {R"({"audience": "children"})", ""},
      {R"({"audience": "kids"})", R"(audience.json: /audience: expected "general" or "children", found "kids")"},
      {R"({"audience": 1})", "audience.json: /audience: expected"},
      {R"({"audiense": "children"})", "audience.json: /audiense: unknown key"},
      {R"({})", "audience.json: /: missing \"audience\""},
      {"children", "audience.json: line 1, column 1: not valid JSON"},
  };
  for (const Case& c : cases) {
    TempDir assets("audience");
    TempDir data("data");
    std::filesystem::create_directories(assets.path / "scenes");
    std::ofstream(assets.path / "scenes/build.json") << R"({"scenes": ["S"]})";
    std::ofstream(assets.path / "scenes/S.json") << R"({"objects": []})";
    if (c.file) std::ofstream(assets.path / "audience.json") << c.file;
    const std::string where = " --assets " + assets.str() + " --data-dir " + data.str();
    const Result r = run("check" + where);
    EXPECT_EQ(r.code, *c.says ? 1 : 0) << (c.file ? c.file : "none") << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    // The override does not hide a broken file, and the game does not start on one.
    std::ofstream(data.path / "s.replay") << "wait 1\n";
    const Result play = run("replay " + (data.path / "s.replay").string() + " --quiet --audience general" + where);
    EXPECT_EQ(play.code, *c.says ? 2 : 0) << play.out;
    EXPECT_NE(play.out.find(c.says), std::string::npos) << play.out;
  }
  const Result bad = run("check --audience kids");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.out.find("--audience needs general or children, found 'kids'"), std::string::npos) << bad.out;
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

  // A pointer command on an object that is not on screen is a failed check like an expect: the line is
  // printed, the script goes on, and the run exits 1. A raw control byte of the script is not echoed.
  std::ofstream(script) << "tap \"No\x1bSuchThing\"\nprint time\n";
  const Result missing = run("replay " + script.string() + " --scene GamePlay2 --quiet --data-dir " + data.str());
  EXPECT_EQ(missing.code, 1) << missing.out;
  EXPECT_NE(missing.out.find("line 1: tap \"No\\x1bSuchThing\": no active object named 'No\\x1bSuchThing'"),
            std::string::npos)
      << missing.out;
  EXPECT_NE(missing.out.find("time game="), std::string::npos) << "the script went on\n" << missing.out;
  EXPECT_EQ(missing.out.find('\x1b'), std::string::npos);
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
  // An option without its value does not take the next option as one.
  const Result r = run("check --assets --data-dir /nonexistent");
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_NE(r.out.find("--assets needs a value"), std::string::npos) << r.out;
}

TEST(Cli, AutoplayCompletesTheWoundScreen) {
  TempDir data("auto");
  const Result r = run("autoplay --scene GamePlay2 --patient 2 --ailment 2 --quiet --data-dir " + data.str());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("step ointment done"), std::string::npos);
  EXPECT_NE(r.out.find("step stitch4 done"), std::string::npos);
  EXPECT_NE(r.out.find("completed scene=GamePlay2 seconds="), std::string::npos) << r.out;
}

// The children's build played whole, three treatments in a row, read from what the services recorded.
TEST(Cli, AutoplayOfTheChildrensBuildKeepsEveryAdRuleOfAppsForChildren) {
  TempDir data("kids");
  const Result r = run("autoplay --audience children --rounds 3 --quiet --data-dir " + data.str());
  ASSERT_EQ(r.code, 0) << r.out;
  ASSERT_NE(r.out.find("completed"), std::string::npos) << r.out;

  const nlohmann::json tags = {{"childDirected", true}, {"maxAdContentRating", "G"}};
  std::vector<double> shows;
  std::size_t loads = 0;
  std::ifstream services(data.path / "services.jsonl");
  for (std::string line; std::getline(services, line);) {
    nlohmann::json rec = nlohmann::json::parse(line);
    const std::string name = rec["name"], service = rec["service"], kind = rec["kind"];
    EXPECT_FALSE(name.starts_with("appOpen.")) << line;
    if (kind != "call") continue;
    if (service == "ads" && name.ends_with(".load")) {
      ++loads;
      EXPECT_EQ(rec["args"]["tags"], tags) << line;
      EXPECT_EQ(rec["args"]["extras"], (nlohmann::json{{"npa", "1"}})) << line;
    }
    if (service == "mediation") EXPECT_EQ(rec["args"].value("childDirected", false), true) << line;
    if (service == "mediation" && name == "init") EXPECT_EQ(rec["args"]["consent"], false) << line;
    if (name == "interstitial.show" || name == "showInterstitial") {
      shows.push_back(rec["time"].get<double>());
      EXPECT_NE(rec["args"].value("placeholder", ""), "OnPause") << line;
    }
  }
  EXPECT_GT(loads, 0u);
  ASSERT_FALSE(shows.empty()) << "a run of three treatments lasts long enough for one interstitial";
  EXPECT_GE(shows.front(), 120.0);
  for (std::size_t i = 1; i < shows.size(); ++i) EXPECT_GE(shows[i] - shows[i - 1], 180.0);

  // The consent dialog never came up: its key was never written.
  std::ifstream settings(data.path / "settings.json");
  const std::string stored((std::istreambuf_iterator<char>(settings)), {});
  EXPECT_EQ(stored.find("showConsent"), std::string::npos) << stored;
  // The analytics events name themselves and their parameter, and nothing else.
  std::ifstream analytics(data.path / "analytics.jsonl");
  std::size_t events = 0;
  for (std::string line; std::getline(analytics, line); ++events) {
    const nlohmann::json event = nlohmann::json::parse(line);
    for (const auto& [key, v] : event.items()) EXPECT_TRUE(key == "event" || key == "param" || key == "value") << line;
  }
  EXPECT_GT(events, 0u);
}

}  // namespace
