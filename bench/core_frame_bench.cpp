// One frame of a scene of 500 objects with 200 pending routines and calls.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace {

class Busy : public eng::Component {
  DG_COMPONENT(Busy)
 public:
  int n = 0;
  void update() override { ++n; }
  void Tick() { ++n; }
  eng::Routine Loop() {
    for (;;) {
      co_await eng::seconds(0.25f);
      ++n;
      co_await eng::nextFrame();
    }
  }
};

const eng::ComponentInfo& Busy::typeInfo() {
  static const eng::ComponentInfo info =
      eng::Declare<Busy>("Busy").call("Tick", &Busy::Tick).routine("Loop", &Busy::Loop).build();
  return info;
}

void CoreFrame(benchmark::State& state) {
  eng::Log log;
  log.setQuiet(true);
  eng::World w(log);
  std::vector<Busy*> busy;
  for (int i = 0; i < 50; ++i) {
    eng::Object& root = w.createObject("root" + std::to_string(i));
    for (int j = 0; j < 9; ++j) {
      eng::Object& o = w.createObject("o" + std::to_string(i * 10 + j), &root);
      if (j < 2) busy.push_back(&o.add<Busy>());
    }
  }
  w.frame();
  for (std::size_t i = 0; i < busy.size(); ++i) {
    busy[i]->startRoutine("Loop");
    busy[i]->invokeRepeating("Tick", 0.1f, 0.1f + 0.01f * static_cast<float>(i % 7));
  }
  for (int i = 0; i < 120; ++i) w.frame();  // reach steady state
  const long long before = bench::gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    w.frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::gAllocations.load() - before) / static_cast<double>(frames);
  state.counters["objects"] = static_cast<double>(w.objectCount());
  state.counters["pending"] = static_cast<double>(w.scheduler().routineCount() + w.scheduler().callCount());
}
BENCHMARK(CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
