// Frames of the real screens, timed and with their heap allocations counted:
//   SteadyFrame/<screen>/<banner>  a frame of each screen of the build order left alone once it has settled
//                                  (its opening ad closed, its arrivals done), with a banner on screen or
//                                  not; goal at most 5 us and 0 allocations on every screen
//   StepFrames/<screen>            the treatment screen played by autoplay: the frames in which a step
//                                  completes (its flags or its tools' tags change); goal at most 20 us and
//                                  at most 5 allocations each
//   SceneLoad/<screen>             loading the screen (and tearing down the one before)
// Counters: allocs (per frame or load), max_allocs (the most any one measured frame made), allocating
// (frames that allocated at all), records (service records made while measuring: such frames may allocate);
// for the step frames also the other frames of the play (no step, no record, no load) that allocated,
// and the frames that made a service record.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "alloc_counter.h"
#include "app/ads_hooks.h"
#include "app/autoplay.h"
#include "app/replay.h"
#include "app/session.h"
#include "game/ads/ads_wrapper.h"
#include "game/state/static_variables.h"
#include "sdk/sim/sim_services.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kScreens[] = {"Splash", "MainMenu", "LevelSelection", "Gameplay1", "GamePlay2", "GamePlay3"};

fs::path dataDir(const char* what) {
  return fs::temp_directory_path() / ("dg-bench-frames-" + std::string(what) + "-" + std::to_string(::getpid()));
}

app::Options options(const fs::path& data, const std::string& scene) {
  app::Options o;
  o.assets = DG_TEST_ASSETS;
  o.dataDir = data;
  o.quiet = true;
  o.scene = scene;
  o.patient = 1;
  o.ailment = 1;
  return o;
}

// What each frame allocated and how long it took, with what else happened in it.
struct FrameLog {
  struct Frame {
    long long allocs = 0;
    double us = 0;
    bool loaded = false;  // the scene changed in it or in the frame before (the new scene's starts)
    bool recorded = false;  // a service record was made
    bool step = false;    // a step completed
  };
  std::vector<Frame> frames;
  bool on = false;
};

// The treatment state and the tools' tags, to see that a step completed.
std::string stepState(app::Session& s) {
  std::string out;
  for (const auto& [k, v] : game::StaticVariables::of(s.world()).describeAll()) out += k + "=" + v + ";";
  s.world().forEachObject([&](eng::Object& o) {
    if (o.compareTag("NotMove")) out += o.name() + ",";
  });
  return out;
}

// Puts the probe on the session: each frame's allocations, time, scene change and records.
void watch(app::Session& s, FrameLog& log, bool steps) {
  struct Before {
    long long allocs = 0;
    Clock::time_point at;
    std::size_t records = 0;
    std::string scene, state;
    bool changed = true;  // the first frame watched counts with the load before it
  };
  auto before = std::make_shared<Before>();
  s.setFrameProbe([&s, &log, steps, before](bool starting) {
    if (!log.on) return;
    if (starting) {
      before->records = s.services().records().size();
      before->scene = s.world().sceneName();
      if (steps) before->state = stepState(s);
      before->at = Clock::now();
      before->allocs = bench::gAllocations.load();
      return;
    }
    FrameLog::Frame f;
    f.allocs = bench::gAllocations.load() - before->allocs;
    f.us = std::chrono::duration<double, std::micro>(Clock::now() - before->at).count();
    const bool changed = s.world().sceneName() != before->scene;
    f.loaded = changed || before->changed;
    before->changed = changed;
    f.recorded = s.services().records().size() != before->records;
    f.step = steps && stepState(s) != before->state;
    log.frames.push_back(f);
  });
}

void settle(app::Session& s, int frames) {
  for (int i = 0; i < frames; ++i) {
    app::closeAdWhenPossible(s);
    s.frame();
  }
}

// Starts the session's game; false (the benchmark skipped with the reason) when it does not start.
bool started(app::Session& s, benchmark::State& state) {
  std::vector<std::string> errors;
  if (s.start(errors)) return true;
  state.SkipWithError("the game does not start");
  return false;
}

void SteadyFrame(benchmark::State& state, const char* screen, bool banner) {
  const fs::path data = dataDir("steady");
  {
    app::Session s(options(data, screen));
    if (!started(s, state)) return;
    app::applyChoice(s, s.options());
    settle(s, 12 * 60);
    if (banner) {
      if (auto* ads = s.world().findComponent<game::AdsWrapper>()) ads->ShowBanner(sdk::AdSize::Banner, sdk::AdPosition::Top);
      settle(s, 3 * 60);
    }
    const bool shown = !s.services().visibleBanners().empty();
    if (banner && !shown) state.SkipWithError("no banner on screen");
    FrameLog log;
    watch(s, log, false);
    log.on = true;
    for (auto _ : state) s.frame();
    log.on = false;
    s.setFrameProbe({});
    long long total = 0, most = 0, allocating = 0, records = 0;
    for (const auto& f : log.frames) {
      total += f.allocs;
      most = std::max(most, f.allocs);
      allocating += f.allocs > 0;
      records += f.recorded;
    }
    const double n = std::max<double>(1, static_cast<double>(log.frames.size()));
    state.counters["allocs"] = static_cast<double>(total) / n;
    state.counters["max_allocs"] = static_cast<double>(most);
    state.counters["allocating"] = static_cast<double>(allocating);
    state.counters["records"] = static_cast<double>(records);
    state.counters["banner"] = shown;
  }
  fs::remove_all(data);
}

// Plays a treatment screen by autoplay, logging every frame.
void StepFrames(benchmark::State& state, const char* screen) {
  const fs::path data = dataDir("steps");
  FrameLog log;
  for (auto _ : state) {
    app::Session s(options(data, screen));
    if (!started(s, state)) return;
    app::applyChoice(s, s.options());
    std::ostringstream out;
    app::Autoplayer player(s, out);
    watch(s, log, true);
    log.on = true;
    if (!player.playScene(screen)) state.SkipWithError("autoplay got stuck");
    log.on = false;
    s.setFrameProbe({});
  }
  std::vector<double> us;
  long long most = 0, quietAllocating = 0, quietMost = 0, recordFrames = 0, recordMost = 0;
  for (const auto& f : log.frames) {
    if (f.loaded) continue;
    if (f.recorded) {
      ++recordFrames;
      recordMost = std::max(recordMost, f.allocs);
      continue;
    }
    if (f.step) {
      us.push_back(f.us);
      most = std::max(most, f.allocs);
    } else {
      quietAllocating += f.allocs > 0;
      quietMost = std::max(quietMost, f.allocs);
    }
  }
  std::sort(us.begin(), us.end());
  state.counters["step_frames"] = static_cast<double>(us.size());
  state.counters["step_us_median"] = us.empty() ? 0 : us[us.size() / 2];
  state.counters["step_us_p90"] = us.empty() ? 0 : us[us.size() * 9 / 10];
  state.counters["step_us_max"] = us.empty() ? 0 : us.back();
  state.counters["step_max_allocs"] = static_cast<double>(most);
  state.counters["other_frames_allocating"] = static_cast<double>(quietAllocating);
  state.counters["other_max_allocs"] = static_cast<double>(quietMost);
  state.counters["record_frames"] = static_cast<double>(recordFrames);
  state.counters["record_max_allocs"] = static_cast<double>(recordMost);
  fs::remove_all(data);
}

void SceneLoad(benchmark::State& state, const char* screen) {
  const fs::path data = dataDir("load");
  {
    app::Session s(options(data, "Splash"));
    if (!started(s, state)) return;
    s.frames(10);
    long long allocs = 0, loads = 0;
    for (auto _ : state) {
      const long long before = bench::gAllocations.load();
      s.world().loadSceneNow(screen);
      allocs += bench::gAllocations.load() - before;
      ++loads;
    }
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(std::max(1LL, loads));
  }
  fs::remove_all(data);
}

const bool registered = [] {
  for (const char* screen : kScreens) {
    for (bool banner : {false, true})
      benchmark::RegisterBenchmark((std::string("SteadyFrame/") + screen + (banner ? "/banner" : "/no_banner")).c_str(),
                                   [screen, banner](benchmark::State& st) { SteadyFrame(st, screen, banner); })
          ->Unit(benchmark::kMicrosecond);
  }
  for (const char* screen : {"Gameplay1", "GamePlay2", "GamePlay3"})
    benchmark::RegisterBenchmark((std::string("StepFrames/") + screen).c_str(),
                                 [screen](benchmark::State& st) { StepFrames(st, screen); })
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
  for (const char* screen : kScreens)
    benchmark::RegisterBenchmark((std::string("SceneLoad/") + screen).c_str(),
                                 [screen](benchmark::State& st) { SceneLoad(st, screen); })
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
