// The game in a real window on a virtual display (Xvfb), played with real mouse input (xdotool): the
// consent answer clicked where it is drawn, then a tool dragged on the wound screen. Where to click comes
// from a headless twin of the same run (same seed, same data) and the window's letterboxed canvas.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/describe.h"
#include "app/session.h"
#include "engine/ui/screen.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

using dg_test::runProgram;
using dg_test::TempDir;
using namespace std::chrono_literals;

bool onPath(const std::string& tool) { return runProgram("command -v " + tool + " >/dev/null").code == 0; }

std::string readFile(const std::filesystem::path& f) {
  std::ifstream in(f);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

// A program started in the background, ended (SIGTERM, then SIGKILL) when this goes.
class Child {
 public:
  Child(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
  }
  ~Child() { stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (!waitFor([&] { return waitpid(pid_, nullptr, WNOHANG) != 0; }, 5s)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// Where the window is on the display and how big.
struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
};

class WindowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("Xvfb") || !onPath("xdotool"))
      GTEST_SKIP() << "Xvfb or xdotool is missing (Debian packages xvfb and xdotool; scripts/deps.sh installs them)";
    display_ = ":" + std::to_string(300 + getpid() % 600);
    xvfb_ = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", display_, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"},
        std::vector<std::string>{});
    const std::string socket = "/tmp/.X11-unix/X" + display_.substr(1);
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(socket); }, 10s)) << "Xvfb did not start on " << display_;
  }

  // What xdotool prints on its standard output; its warnings (a window that went away while it looked)
  // are not part of the answer.
  std::string xdotool(const std::string& args) {
    return runProgram("(DISPLAY=" + display_ + " xdotool " + args + " 2>/dev/null)").out;
  }

  std::unique_ptr<Child> startGame(const std::vector<std::string>& extra) {
    std::vector<std::string> args{DG_BINARY, "play", "--data-dir", data_.str(), "--seconds", "90"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto game = std::make_unique<Child>(args, std::vector<std::string>{"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"});
    window_.clear();
    waitFor(
        [&] {
          std::istringstream found(xdotool("search --onlyvisible --name 'Doctor Game'"));
          for (std::string line; std::getline(found, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) {
              window_ = line;
              return true;
            }
          return false;
        },
        15s);
    return game;
  }

  Geometry geometry() {
    Geometry g;
    std::istringstream in(xdotool("getwindowgeometry --shell " + window_));
    for (std::string line; std::getline(in, line);) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = line.substr(0, eq);
      const int v = std::atoi(line.c_str() + eq + 1);
      if (key == "X") g.x = v;
      if (key == "Y") g.y = v;
      if (key == "WIDTH") g.w = v;
      if (key == "HEIGHT") g.h = v;
    }
    return g;
  }

  // A canvas point to a display point: the canvas is letterboxed in the window, y up, origin centred.
  std::pair<int, int> onDisplay(eng::Vec2 canvas) {
    const Geometry g = geometry();
    const eng::Screen screen{static_cast<float>(g.w), static_cast<float>(g.h)};
    const eng::Vec2 px = screen.canvasToScreen(canvas);
    return {g.x + static_cast<int>(std::lround(px.x)), g.y + static_cast<int>(std::lround(g.h - px.y))};
  }

  std::string to(eng::Vec2 canvas) {
    const auto [x, y] = onDisplay(canvas);
    return std::to_string(x) + " " + std::to_string(y);
  }

  // A headless run of the same start: how long until `ready` holds, and the centre of `name` then.
  struct Aim {
    double seconds = 0;
    eng::Vec2 at;
  };
  Aim twin(const std::optional<std::string>& scene, const std::function<bool(app::Session&)>& ready,
           const std::string& name) {
    TempDir data("twin");
    // The twin starts from what the window's run starts from: the settings stored so far.
    std::error_code ec;
    std::filesystem::copy_file(data_.path / "settings.json", data.path / "settings.json", ec);
    app::Options o;
    o.dataDir = data.path;
    o.quiet = true;
    o.scene = scene;
    app::Session s(o);
    std::vector<std::string> errors;
    EXPECT_TRUE(s.start(errors));
    long frames = 0;
    while (!ready(s) && frames < 60 * 60) {
      s.frame();
      ++frames;
    }
    eng::Object* obj = s.findActive(name);
    EXPECT_NE(obj, nullptr) << name << " never showed";
    return {static_cast<double>(frames) / 60, obj ? app::centreOf(*obj) : eng::Vec2{}};
  }

  std::string display_;
  std::string window_;
  TempDir data_{"window-input"};
  std::unique_ptr<Child> xvfb_;
};

TEST_F(WindowInput, ConsentIsClickedAndAToolIsDraggedWithTheRealMouse) {
  // The consent dialog, answered yes with a click on its button.
  const Aim yes = twin(std::nullopt, [](app::Session& s) { return s.findActive("ConsentYes") != nullptr; }, "ConsentYes");
  {
    auto game = startGame({});
    ASSERT_FALSE(window_.empty()) << "no game window showed on " << display_;
    // Clicks where the button will be until the answer is stored: a click before the dialog is up lands on
    // the splash, which takes none.
    const auto settings = data_.path / "settings.json";
    const bool answered = waitFor(
        [&] {
          xdotool("mousemove --sync " + to(yes.at) + " click 1");
          return waitFor([&] { return readFile(settings).find("\"setConsent\"") != std::string::npos; }, 250ms);
        },
        30s);
    EXPECT_TRUE(answered) << "settings.json after the click:\n" << readFile(settings);
    EXPECT_NE(readFile(settings).find("\"setConsent\": 1"), std::string::npos) << readFile(settings);
    EXPECT_NE(readFile(data_.path / "game.log").find("on ConsentYes"), std::string::npos)
        << "the press did not land on the button";
  }

  // The wound screen: the cotton out of its tray onto the ointment, pressed, moved and let go. Ads that
  // never fill keep the screen clear; the screen is up once its countdown has written its first line.
  const Aim cotton = twin("GamePlay2", [](app::Session& s) { return s.findActive("trayCotton") != nullptr; },
                          "trayCotton");
  const Aim ointment = twin("GamePlay2", [](app::Session& s) { return s.findActive("oitment") != nullptr; }, "oitment");
  const auto log = data_.path / "game.log";
  const std::size_t before = readFile(log).size();
  const auto noAds = data_.path / "no-ads.json";
  std::ofstream(noAds) << R"({"formats": {"interstitial": {"fill": false}, "banner": {"fill": false},
    "largeBanner": {"fill": false}, "rewarded": {"fill": false}, "appOpen": {"fill": false},
    "rewardedInterstitial": {"fill": false}, "mediationInterstitial": {"fill": false},
    "mediationRewarded": {"fill": false}}})";
  auto game = startGame({"--scene", "GamePlay2", "--sims", noAds.string()});
  ASSERT_FALSE(window_.empty());
  ASSERT_TRUE(waitFor([&] { return readFile(log).find("Minutes:", before) != std::string::npos; }, 30s))
      << "the wound screen never started its countdown";
  std::string drag = "mousemove --sync " + to(cotton.at) + " mousedown 1";
  for (int i = 1; i <= 12; ++i) {
    const float t = static_cast<float>(i) / 12;
    drag += " sleep 0.03 mousemove --sync " +
            to({cotton.at.x + (ointment.at.x - cotton.at.x) * t, cotton.at.y + (ointment.at.y - cotton.at.y) * t});
  }
  xdotool(drag + " sleep 0.2 mouseup 1");
  std::string text;
  ASSERT_TRUE(waitFor(
      [&] {
        text = readFile(log).substr(before);
        return text.find("window: release") != std::string::npos;
      },
      5s))
      << text;
  EXPECT_NE(text.find(" on trayCotton"), std::string::npos) << "the press missed the cotton:\n" << text;
  // The release is where the ointment is drawn, within a pixel or two of the letterboxed canvas.
  const auto rel = text.find("window: release at canvas ");
  float rx = 0, ry = 0;
  ASSERT_EQ(std::sscanf(text.c_str() + rel, "window: release at canvas %f,%f", &rx, &ry), 2);
  EXPECT_NEAR(rx, ointment.at.x, 3);
  EXPECT_NEAR(ry, ointment.at.y, 3);
  EXPECT_TRUE(game->running()) << "the game ended during the drag";
}

}  // namespace
