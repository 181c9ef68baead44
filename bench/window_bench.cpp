// The window against a bare SDL2 program (bench/bare_quads.cpp) that opens the sound device, rasterises the
// same pictures, sets the same labels in the same font and draws as many quads with the same renderer
// (SDL's software renderer), side by side in one run:
//   start-up     from starting the process until its first frame is presented (the game says so when
//                DG_MARK_FIRST_FRAME is set), the game's first screen (the splash under the consent
//                dialog) against the bare program showing the same quads; both rasterise their pictures
//                (the game's picture cache is off: DG_NO_PICTURE_CACHE), the median of several runs; goal
//                at most 1.0 x. The game's start with its picture cache is given beside it.
//   busy frame   a frame of each screen, settled (a tool dragged on the wound screen): the world's step,
//                the drawing and the present; the busiest screen against the bare program drawing its
//                quads; goal at most 1.0 x
//   idle         the share of a core a window uses over 10 s left alone, read from when it says no ad is
//                on screen: the consent dialog and the patient selection (nothing moves; goal at most
//                0.5 %), the menu and the treatment screens (a hint pulses, eyes blink, letters hop; goal
//                at most 3 %); beside them the bare program redrawing at 60 Hz, as a loop that does not
//                sleep would
// Needs a display: run it as `xvfb-run -a build/default/bench/window_bench [RUNS]`.
#include <SDL.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/ads_hooks.h"
#include "app/describe.h"
#include "app/replay.h"
#include "app/session.h"
#include "app/window/sdl_draw.h"
#include "engine/ui/ui_system.h"
#include "process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void useSoftwareRenderer() {
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("DG_MARK_FIRST_FRAME", "1", 1);
}

// Seconds of CPU a process has used so far (user and system), from /proc.
double cpuOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  double user = 0, sys = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) user = std::atof(field.c_str());
    if (i == 15) sys = std::atof(field.c_str());
  }
  return (user + sys) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Idle {
  double percent = -1;  // -1: it never said that no ad was on screen
  bool adCame = false;  // a full-screen ad came up while it was read
};

// The share of a core a program uses over `seconds`, from a second after it printed "no ad on screen".
Idle idleCpu(std::vector<std::string> args, double seconds) {
  Idle r;
  const bench::Child child = bench::spawnReading(std::move(args));
  if (child.pid < 0) return r;
  const pid_t pid = child.pid;
  const int fd = child.out;
  std::string out;
  char buf[4096];
  // Until the marker (at most 60 s).
  for (const auto until = Clock::now() + std::chrono::seconds(60);
       out.find("no ad on screen") == std::string::npos && Clock::now() < until;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  if (out.find("no ad on screen") != std::string::npos) {
    usleep(1000000);
    const double a = cpuOf(pid);
    const auto t0 = Clock::now();
    usleep(static_cast<useconds_t>(seconds * 1e6));
    const double b = cpuOf(pid);
    r.percent = 100 * (b - a) / std::chrono::duration<double>(Clock::now() - t0).count();
  }
  kill(pid, SIGTERM);
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  close(fd);
  waitpid(pid, nullptr, 0);
  r.adCame = out.find("ad on screen", out.find("no ad on screen") + 15) != std::string::npos;
  return r;
}

app::Options options(const fs::path& data, const char* scene) {
  app::Options o;
  o.dataDir = data;
  o.quiet = true;
  if (scene) o.scene = scene;
  return o;
}

void writeQuads(const fs::path& file, const app::Drawer& d) {
  std::ofstream out(file);
  out << "font " << d.fontFile() << "\n";
  for (const auto& q : d.quadSources()) {
    out << q.rect[0] << " " << q.rect[1] << " " << q.rect[2] << " " << q.rect[3] << " " << q.angle << " "
        << q.color[0] << " " << q.color[1] << " " << q.color[2] << " " << q.color[3];
    if (!q.file.empty())
      out << " p " << q.w << " " << q.h << " " << q.file << "\n";
    else if (!q.text.empty())
      out << " t " << q.fontPx << " " << q.text << "\n";
    else
      out << " f\n";
  }
}

struct Screen {
  const char* name;   // the scene, or the splash under the consent dialog
  const char* scene;  // --scene, none for the consent dialog
  const char* drag;   // a tool dragged to and fro in the busy frames, or none
  double idleGoal;    // percent of a core
};

const Screen kScreens[] = {{"consent", nullptr, nullptr, 0.5},
                           {"MainMenu", "MainMenu", nullptr, 3},
                           {"LevelSelection", "LevelSelection", nullptr, 0.5},
                           {"Gameplay1", "Gameplay1", nullptr, 3},
                           {"GamePlay2", "GamePlay2", "trayCotton", 3},
                           {"GamePlay3", "GamePlay3", nullptr, 3}};

struct Busy {
  double ms = 0, step = 0, draw = 0, present = 0;  // mean milliseconds of a frame and its parts
  std::size_t quads = 0;
};

// A settled screen's frames: the world stepped, drawn and presented, `frames` times; its quads written.
Busy busyFrames(SDL_Renderer* r, const Screen& screen, const fs::path& data, const fs::path& quadsFile, int frames) {
  app::Session s(options(data, screen.scene));
  std::vector<std::string> errors;
  s.start(errors);
  app::applyChoice(s, s.options());
  for (int i = 0; i < 9 * 60; ++i) {  // past the ad that opens the app, the arrivals
    if (screen.scene) app::closeAdWhenPossible(s);
    s.frame();
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  if (auto* ui = eng::uiOf(s.world())) ui->setScreen({static_cast<float>(w), static_cast<float>(h)});
  app::Drawer d(r, &s.log());
  eng::Object* tool = screen.drag ? s.findActive(screen.drag) : nullptr;
  const eng::Vec2 from = tool ? app::centreOf(*tool) : eng::Vec2{};
  if (tool) s.pointerDown(from);
  s.frame();
  d.draw(s.world(), eng::uiOf(s.world())->screen());
  SDL_RenderPresent(r);
  Busy b;
  const auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    const float t = static_cast<float>(i % 60) / 60.f;
    if (tool) s.pointerMove({from.x + 300 * t, from.y + 200 * t});
    const auto a = Clock::now();
    s.frame();
    const auto c = Clock::now();
    d.draw(s.world(), eng::uiOf(s.world())->screen());
    const auto e2 = Clock::now();
    SDL_RenderPresent(r);
    b.step += std::chrono::duration<double, std::milli>(c - a).count() / frames;
    b.draw += std::chrono::duration<double, std::milli>(e2 - c).count() / frames;
    b.present += std::chrono::duration<double, std::milli>(Clock::now() - e2).count() / frames;
    if (i == frames / 2) {
      writeQuads(quadsFile, d);
      b.quads = d.quadCount();
    }
  }
  b.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
  if (tool) s.pointerUp();
  return b;
}

void report(const char* what, double game, double bare, const char* unit, double goal) {
  std::printf("%-22s game %9.3f %-3s  bare %9.3f %-3s  ratio %5.2f  (goal <= %.1f x)  %s\n", what, game, unit, bare,
              unit, game / bare, goal, game / bare <= goal ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path bin = fs::canonical(fs::path(argv[0])).parent_path();
  const std::string game = (bin.parent_path() / "doctor-game").string();
  const std::string bare = (bin / "bare_quads").string();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const double idleSeconds = 10;
  useSoftwareRenderer();

  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "window_bench needs a display (try xvfb-run -a): %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("Doctor Game bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!r) {
    std::fprintf(stderr, "window_bench: %s\n", SDL_GetError());
    return 1;
  }
  const fs::path tmp = fs::temp_directory_path() / ("dg-window-bench-" + std::to_string(getpid()));
  fs::create_directories(tmp);
  std::printf("window against a bare SDL2 program, software renderer, load %s\n", bench::loadAverage().c_str());

  // Busy frames of every screen (the first one's quads are also the first frame's: the game starts on
  // the splash under the consent dialog).
  const int frames = 300;
  std::vector<Busy> busy;
  std::size_t busiest = 0;
  for (std::size_t i = 0; i < std::size(kScreens); ++i) {
    busy.push_back(busyFrames(r, kScreens[i], tmp / ("busy-data-" + std::to_string(i)),
                              tmp / (std::string(kScreens[i].name) + ".quads"), frames));
    if (busy[i].ms > busy[busiest].ms) busiest = i;
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  const fs::path firstQuads = tmp / "consent.quads";
  const fs::path busyQuads = tmp / (std::string(kScreens[busiest].name) + ".quads");
  const bench::Run bareFrames = bench::run({bare, "frames", busyQuads.string(), std::to_string(frames)});
  const double bareFrame = std::atof(bareFrames.out.c_str());

  // Start-up, the game and the bare program taking turns.
  std::vector<double> gameStart, gameCachedStart, bareStart;
  for (int i = 0; i < runs; ++i) {
    const std::string data = (tmp / ("start-data-" + std::to_string(i))).string();
    setenv("DG_NO_PICTURE_CACHE", "1", 1);
    gameStart.push_back(
        bench::run({game, "play", "--seconds", "0", "--quiet", "--data-dir", data}, "first frame presented").marked);
    unsetenv("DG_NO_PICTURE_CACHE");
    gameCachedStart.push_back(
        bench::run({game, "play", "--seconds", "0", "--quiet", "--data-dir", data + "-c"}, "first frame presented").marked);
    bareStart.push_back(bench::run({bare, "startup", firstQuads.string()}, "first frame presented").marked);
  }

  // Left alone.
  std::vector<Idle> idle;
  for (std::size_t i = 0; i < std::size(kScreens); ++i) {
    std::vector<std::string> args{game, "play", "--quiet", "--seconds", "60", "--data-dir",
                                  (tmp / ("idle-data-" + std::to_string(i))).string()};
    if (kScreens[i].scene) {
      args.push_back("--scene");
      args.push_back(kScreens[i].scene);
    }
    idle.push_back(idleCpu(args, idleSeconds));
  }
  const Idle bareIdle = idleCpu({bare, "idle", firstQuads.string(), "30"}, idleSeconds);

  report("start-up", 1000 * bench::median(gameStart), 1000 * bench::median(bareStart), "ms", 1.0);
  std::printf("%-22s game %9.3f ms with its picture cache\n", "", 1000 * bench::median(gameCachedStart));
  for (std::size_t i = 0; i < std::size(kScreens); ++i)
    std::printf("%-22s %-15s %7.3f ms (step %.3f, drawing %.3f, present %.3f), %zu quads%s\n", "frame of a screen",
                kScreens[i].name, busy[i].ms, busy[i].step, busy[i].draw, busy[i].present, busy[i].quads,
                i == busiest ? "  <- the busiest" : "");
  report("busy frame", busy[busiest].ms, bareFrame, "ms", 1.0);
  for (std::size_t i = 0; i < std::size(kScreens); ++i) {
    const Idle& g = idle[i];
    std::printf("%-22s %-15s game %7.3f %% of a core  (goal <= %.1f %%)  %s%s\n", "idle", kScreens[i].name, g.percent,
                kScreens[i].idleGoal, g.percent >= 0 && g.percent <= kScreens[i].idleGoal ? "ok" : "OVER",
                g.adCame ? "  (a full-screen ad came up meanwhile)" : "");
  }
  std::printf("%-22s bare program redrawing at 60 Hz: %.3f %% of a core\n", "", bareIdle.percent);
  fs::remove_all(tmp);
  return 0;
}
