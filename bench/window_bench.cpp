// The window against a bare SDL2 program (bench/bare_quads.cpp) drawing as many textured quads of the same
// sizes with the same renderer (SDL's software renderer), in one run:
//   start-up     from starting the game's process until its first frame is presented (it says so when
//                DG_MARK_FIRST_FRAME is set), against the same of the bare program; target at most 1.5 x.
//                The first start-up rasterises the pictures, later ones read them from the picture cache:
//                the median of several is reported
//   busy frame   one frame of the wound screen (GamePlay2) with a tool being dragged: the world's step, the
//                drawing and the present; target at most 1.5 x the bare program's frame of as many quads
//   idle         the CPU of a second of the patient selection left alone (its patient blinks every 2 s; the
//                world still steps at 60 Hz); target under 2 % of a core; beside it the bare program
//                redrawing its quads at 60 Hz, as a loop that does not sleep would
// Needs a display: run it as `xvfb-run -a build/default/bench/window_bench`.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/describe.h"
#include "app/session.h"
#include "app/window/sdl_draw.h"
#include "engine/ui/ui_system.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  double wall = 0;   // seconds
  double cpu = 0;    // seconds of user and system time
  double first = 0;  // seconds until it said "first frame presented" (0: it did not)
  std::string out;
};

// Runs a program to its end with the software renderer and no sound device, reading what it prints.
Run run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("DG_MARK_FIRST_FRAME", "1", 1);
  int pipeFd[2];
  Run r;
  if (pipe(pipeFd) != 0) return r;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, pipeFd[1], 1);
  posix_spawn_file_actions_addclose(&fa, pipeFd[0]);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(pipeFd[1]);
  if (spawned != 0) {
    close(pipeFd[0]);
    return r;
  }
  char buf[512];
  for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) {
    r.out.append(buf, static_cast<std::size_t>(n));
    if (r.first == 0 && r.out.find("first frame presented") != std::string::npos)
      r.first = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  close(pipeFd[0]);
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.cpu = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
          static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
  return r;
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

// The share of a core a program uses from `from` seconds after its start, over `seconds`.
double idleCpu(std::vector<std::string> args, double from, double seconds) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (spawned != 0) return 0;
  usleep(static_cast<useconds_t>(from * 1e6));
  const double a = cpuOf(pid);
  const auto t0 = std::chrono::steady_clock::now();
  usleep(static_cast<useconds_t>(seconds * 1e6));
  const double b = cpuOf(pid);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  waitpid(pid, nullptr, 0);
  return (b - a) / wall;
}

void writeQuads(const fs::path& file, const std::vector<std::array<float, 4>>& quads) {
  std::ofstream out(file);
  for (auto q : quads) out << q[0] << " " << q[1] << " " << q[2] << " " << q[3] << "\n";
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

app::Options options(const fs::path& data, const char* scene) {
  app::Options o;
  o.dataDir = data;
  o.quiet = true;
  if (scene) o.scene = scene;
  return o;
}

// The quads of the game's first frame, as the window draws them at 1280 x 720.
std::vector<std::array<float, 4>> firstFrameQuads(SDL_Renderer* r, const fs::path& data) {
  app::Session s(options(data, nullptr));
  std::vector<std::string> errors;
  s.start(errors);
  s.frame();
  app::Drawer d(r, &s.log());
  d.collect(s.world(), eng::Screen{});
  return d.quadRects();
}

struct Split {
  double step = 0, draw = 0, present = 0;  // mean milliseconds of a frame's parts
} split;

// Mean milliseconds of a frame of GamePlay2 with the cotton dragged to and fro, and the quads drawn.
double busyFrame(SDL_Window* win, SDL_Renderer* r, const fs::path& data, std::vector<std::array<float, 4>>& quads, int frames) {
  app::Session s(options(data, "GamePlay2"));
  std::vector<std::string> errors;
  s.start(errors);
  s.frames(9 * 60);  // past the ad that opens the app
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  if (auto* ui = eng::uiOf(s.world())) ui->setScreen({static_cast<float>(w), static_cast<float>(h)});
  app::Drawer d(r, &s.log());
  eng::Object* cotton = s.findActive("trayCotton");
  const eng::Vec2 from = cotton ? app::centreOf(*cotton) : eng::Vec2{};
  s.pointerDown(from);
  s.frame();
  d.draw(s.world(), eng::uiOf(s.world())->screen());
  SDL_RenderPresent(r);
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    const float t = static_cast<float>(i % 60) / 60.f;
    s.pointerMove({from.x + 300 * t, from.y + 200 * t});
    const auto a = std::chrono::steady_clock::now();
    s.frame();
    const auto b = std::chrono::steady_clock::now();
    d.draw(s.world(), eng::uiOf(s.world())->screen());
    const auto c = std::chrono::steady_clock::now();
    SDL_RenderPresent(r);
    split.step += std::chrono::duration<double, std::milli>(b - a).count() / frames;
    split.draw += std::chrono::duration<double, std::milli>(c - b).count() / frames;
    split.present += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - c).count() / frames;
    if (i == frames / 2) quads = d.quadRects();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  s.pointerUp();
  (void)win;
  return ms / frames;
}

void report(const char* what, double game, double bare, const char* unit, double target) {
  std::printf("%-12s game %9.3f %-3s  bare %9.3f %-3s  ratio %5.2f  (target %.1f x)  %s\n", what, game, unit, bare,
              unit, game / bare, target, game / bare <= target ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path bin = fs::canonical(fs::path(argv[0])).parent_path();
  const std::string game = (bin.parent_path() / "doctor-game").string();
  const std::string bare = (bin / "bare_quads").string();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const double idleFrom = 8, idleSeconds = 10;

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

  // Start-up.
  const fs::path firstSizes = tmp / "first.txt";
  writeQuads(firstSizes, firstFrameQuads(r, tmp / "sizes-data"));
  std::vector<double> gameStart, bareStart;
  for (int i = 0; i < runs; ++i) {
    fs::remove_all(tmp / "start-data");
    gameStart.push_back(run({game, "play", "--seconds", "0", "--quiet", "--data-dir", (tmp / "start-data").string()}).first);
    bareStart.push_back(run({bare, "startup", firstSizes.string()}).first);
  }

  // The busiest frame.
  std::vector<std::array<float, 4>> busySizes;
  const int frames = 300;
  const double gameFrame = busyFrame(win, r, tmp / "busy-data", busySizes, frames);
  const fs::path busyFile = tmp / "busy.txt";
  writeQuads(busyFile, busySizes);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  const Run bareFrames = run({bare, "frames", busyFile.string(), std::to_string(frames)});
  const double bareFrame = std::atof(bareFrames.out.c_str());

  // An idle second: the CPU a run spends between two moments past the screen's opening (its ad, its
  // patients walking in), read from /proc while it runs.
  const std::string data = (tmp / "idle-data").string();
  const std::string total = std::to_string(static_cast<int>(idleFrom + idleSeconds + 2));
  const double gameIdle = 100 * idleCpu({game, "play", "--scene", "LevelSelection", "--seconds", total, "--quiet",
                                         "--data-dir", data},
                                        idleFrom, idleSeconds);
  const double bareIdlePct = 100 * idleCpu({bare, "idle", firstSizes.string(), total}, idleFrom, idleSeconds);

  std::printf("window against a bare SDL2 program, software renderer, %d start-ups each\n", runs);
  report("start-up", 1000 * median(gameStart), 1000 * median(bareStart), "ms", 1.5);
  report("busy frame", gameFrame, bareFrame, "ms", 1.5);
  std::printf("%-12s world step %.3f ms, drawing %.3f ms, present %.3f ms\n", "  of which", split.step, split.draw,
              split.present);
  std::printf("%-12s game %9.3f %%    bare %9.3f %%    (target: game under 2 %% of a core)  %s\n", "idle", gameIdle,
              bareIdlePct, gameIdle < 2 ? "ok" : "OVER");
  std::printf("quads: first frame %zu, busy frame %zu\n", static_cast<std::size_t>(std::count(
                  std::istreambuf_iterator<char>(std::ifstream(firstSizes).rdbuf()), {}, '\n')),
              busySizes.size());
  fs::remove_all(tmp);
  return 0;
}
