// The headless commands as whole processes, side by side in one run:
//   start-up   `doctor-game replay` of a script of one frame (start, the first frame, quit) against
//              godot3-server running an empty project that quits after its first frame (Debian's package;
//              when it is not installed the bench says so and gives only the floor); goal at most 0.08 x.
//              Beside them the floor of any program: a C++ program that starts and quits.
//   autoplay   the whole game, one round, for each patient and ailment: the seconds the game played over
//              the wall seconds of the whole process; goal at least 3000 x real time.
// Usage: build/default/bench/headless_bench [RUNS]
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process.h"

namespace {

namespace fs = std::filesystem;

std::string onPath(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', at), dirs.size());
    const fs::path p = fs::path(dirs.substr(at, end - at)) / name;
    if (::access(p.c_str(), X_OK) == 0) return p.string();
    at = end + 1;
  }
  return {};
}

// An empty Godot 3 project: one scene of one plain node.
void writeGodotProject(const fs::path& dir) {
  fs::create_directories(dir);
  std::ofstream(dir / "project.godot") << "config_version=4\n\n[application]\n\nconfig/name=\"empty\"\n"
                                          "run/main_scene=\"res://main.tscn\"\n";
  std::ofstream(dir / "main.tscn") << "[gd_scene format=2]\n\n[node name=\"Main\" type=\"Node\"]\n";
}

// The floor: a C++ program that only starts and quits, built here with the compiler that built the game.
std::string buildFloor(const fs::path& dir) {
  const fs::path src = dir / "floor.cpp", bin = dir / "floor";
  std::ofstream(src) << "#include <iostream>\nint main() { std::cout << \"\"; return 0; }\n";
  const std::string cmd = "c++ -O2 -o '" + bin.string() + "' '" + src.string() + "' 2>/dev/null";
  return std::system(cmd.c_str()) == 0 ? bin.string() : std::string();
}

double seconds(const std::string& out) {
  const auto at = out.rfind("seconds=");
  return at == std::string::npos ? 0 : std::atof(out.c_str() + at + 8);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path bin = fs::canonical(fs::path(argv[0])).parent_path();
  const std::string game = (bin.parent_path() / "doctor-game").string();
  const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
  const fs::path tmp = fs::temp_directory_path() / ("dg-headless-bench-" + std::to_string(getpid()));
  fs::create_directories(tmp);
  std::printf("headless commands, %d runs each, load %s\n", runs, bench::loadAverage().c_str());

  const fs::path script = tmp / "one.replay";
  std::ofstream(script) << "frames 1\n";
  const std::string data = (tmp / "data").string();
  const std::string godot = onPath("godot3-server");
  const fs::path project = tmp / "godot";
  writeGodotProject(project);
  const std::string floor = buildFloor(tmp);

  // Alternating runs, so that the machine's load weighs on each alike.
  std::vector<double> gameStart, godotStart, floorStart;
  bench::run({game, "replay", script.string(), "--quiet", "--data-dir", data});  // warm the file cache
  if (!godot.empty()) bench::run({godot, "--path", project.string(), "--quit"});
  for (int i = 0; i < runs; ++i) {
    const bench::Run g = bench::run({game, "replay", script.string(), "--quiet", "--data-dir", data});
    if (g.status != 0) {
      std::fprintf(stderr, "headless_bench: %s exited %d\n", game.c_str(), g.status);
      return 1;
    }
    gameStart.push_back(g.wall);
    if (!godot.empty()) godotStart.push_back(bench::run({godot, "--path", project.string(), "--quit"}).wall);
    if (!floor.empty()) floorStart.push_back(bench::run({floor}).wall);
  }
  const double g = 1000 * bench::median(gameStart);
  if (!godot.empty()) {
    const double o = 1000 * bench::median(godotStart);
    std::printf("%-22s game %8.2f ms  godot3-server %8.2f ms  ratio %5.3f x  (goal <= 0.08 x)  %s\n",
                "start+frame+quit", g, o, g / o, g / o <= 0.08 ? "ok" : "OVER");
  } else {
    std::printf("%-22s game %8.2f ms  godot3-server not installed (apt-get install godot3-server)\n",
                "start+frame+quit", g);
  }
  if (!floor.empty())
    std::printf("%-22s a C++ program that only starts and quits: %.2f ms (game %.1f x that)\n", "  floor",
                1000 * bench::median(floorStart), g / (1000 * bench::median(floorStart)));

  // Whole-game autoplay, one round of each patient and ailment.
  double worst = 1e30, best = 0;
  for (int patient = 1; patient <= 3; ++patient) {
    for (int ailment = 1; ailment <= 2; ++ailment) {
      std::vector<double> walls;
      double played = 0;
      for (int i = 0; i < std::max(3, runs / 4); ++i) {
        const bench::Run r = bench::run({game, "autoplay", "--patient", std::to_string(patient), "--ailment",
                                         std::to_string(ailment), "--quiet", "--data-dir", data});
        if (r.status != 0) {
          std::fprintf(stderr, "headless_bench: autoplay %d/%d exited %d\n%s", patient, ailment, r.status,
                       r.out.c_str());
          return 1;
        }
        played = seconds(r.out);
        walls.push_back(r.wall);
      }
      const double wall = bench::median(walls), times = played / wall;
      worst = std::min(worst, times);
      best = std::max(best, times);
      std::printf("%-22s patient %d ailment %d: %.2f s played in %.2f ms, %6.0f x real time\n", "autoplay", patient,
                  ailment, played, 1000 * wall, times);
    }
  }
  std::printf("%-22s %.0f-%.0f x real time  (goal >= 3000 x)  %s\n", "autoplay, one round", worst, best,
              worst >= 3000 ? "ok" : "UNDER");
  fs::remove_all(tmp);
  return 0;
}
