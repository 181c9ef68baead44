// What a long session costs: a screen sent to the background and back 50 000 times (as the home key and
// every full-screen ad do), and a teardown of a scene with many root objects. Reported counters:
// peak_rss_mb (the whole process; the target is under 40 MB) and the records and log lines kept.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ads_hooks.h"
#include "app/session.h"
#include "engine/core/world.h"
#include "sdk/sim/sim_services.h"

namespace {

double peakRssMb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BackgroundAndBack50k(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / ("dg-bench-cycles-" + std::to_string(::getpid()));
  for (auto _ : state) {
    app::Options o;
    o.assets = DG_TEST_ASSETS;
    o.dataDir = data;
    o.scene = "GamePlay2";
    o.quiet = true;
    app::Session s(o);
    std::vector<std::string> errors;
    if (!s.start(errors)) state.SkipWithError("the game does not start");
    for (int i = 0; i < 50000; ++i) {
      s.world().queueInput({eng::InputEvent::Type::Background});
      s.frame();
      s.world().queueInput({eng::InputEvent::Type::Foreground});
      s.frame();
      app::closeAdWhenPossible(s);
    }
    state.counters["records_kept"] = static_cast<double>(s.services().records().size());
    state.counters["log_lines_kept"] = static_cast<double>(s.log().lines().size());
  }
  state.counters["peak_rss_mb"] = peakRssMb();
  std::filesystem::remove_all(data);
}
BENCHMARK(BackgroundAndBack50k)->Iterations(1)->Unit(benchmark::kMillisecond);

// Tearing down a scene of many root objects takes time in proportion to them.
void TeardownOfManyRoots(benchmark::State& state) {
  for (auto _ : state) {
    eng::Log log;
    log.setQuiet(true);
    auto w = std::make_unique<eng::World>(log);
    for (long i = 0; i < state.range(0); ++i) w->createObject("o" + std::to_string(i));
    w.reset();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(TeardownOfManyRoots)->RangeMultiplier(4)->Range(12500, 200000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
