// A frame of a screen shaped like the busiest treatment screen: about 300 objects, 100 running tweens,
// 50 trigger areas of which 10 move, and one drag per frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "alloc_counter.h"
#include "engine/builtins.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/physics/box_trigger.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"

namespace {

// Receives the drag of the dragged tool and moves it with the finger.
class Dragger : public eng::Component {
  DG_COMPONENT(Dragger)
 public:
  int contacts = 0;
  int drags = 0;
  void Drag(eng::Object& o) {
    ++drags;
    o.setLocalPosition(o.localPosition() + eng::Vec3{0.5f, 0, 0});
  }
  void onTriggerEnter(eng::Object&) override { ++contacts; }
};

const eng::ComponentInfo& Dragger::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<Dragger>("Dragger").handler("Drag", &Dragger::Drag).build();
  return info;
}

void BusyScreenFrame(benchmark::State& state) {
  eng::Log log;
  log.setQuiet(true);
  eng::World w(log);
  eng::installBuiltIns(w);
  w.registerKind(Dragger::typeInfo());
  eng::Object& canvas = w.createObject("Canvas");
  canvas.rect().size = {1280, 720};
  auto& dragger = w.createObject("Manager").add<Dragger>();
  std::vector<eng::Object*> movers;
  int tweens = 0, areas = 0;
  for (int i = 0; i < 30; ++i) {
    eng::Object& group = w.createObject("group" + std::to_string(i), &canvas);
    for (int j = 0; j < 9; ++j) {
      eng::Object& o = w.createObject("o" + std::to_string(i * 10 + j), &group);
      o.rect().size = {40, 40};
      o.setLocalPosition({static_cast<float>(-600 + 40 * i), static_cast<float>(-300 + 60 * j), 0});
      o.add<eng::Image>().setCatchesPointer(false);
      if (tweens < 100 && j < 4) {
        auto& t = o.add<eng::TweenPosition>();
        t.from = o.localPosition();
        t.to = o.localPosition() + eng::Vec3{0, 20, 0};
        t.style = eng::TweenBase::Style::PingPong;
        ++tweens;
      }
      if (areas < 50 && j >= 7) {
        auto& b = o.add<eng::BoxTrigger>();
        b.size = {30, 30};
        if (movers.size() < 10) {
          b.body = true;
          movers.push_back(&o);
        }
        ++areas;
      }
    }
  }
  // The dragged tool: a press, then one move per frame.
  eng::Object& tool = w.createObject("tool", &canvas);
  tool.rect().size = {80, 80};
  tool.add<eng::Image>();
  auto& ev = tool.add<eng::PointerEvents>();
  eng::Binding b;
  b.target = eng::Ref(dragger.object());
  b.component = "Dragger";
  b.name = "Drag";
  ev.drag.push_back(b);
  ev.beginDrag.push_back(b);
  w.queueInput({eng::InputEvent::Type::PointerDown, 640, 360});
  w.frame();
  float x = 640;
  long long frame = 0;
  auto oneFrame = [&] {
    ++frame;
    x += (frame / 200) % 2 ? -1.f : 1.f;
    w.queueInput({eng::InputEvent::Type::PointerMove, x, 360});
    for (std::size_t i = 0; i < movers.size(); ++i) {
      eng::Object* m = movers[i];
      m->setLocalPosition(m->localPosition() + eng::Vec3{std::sin(static_cast<float>(frame) * 0.05f), 0, 0});
    }
    w.frame();
  };
  for (int i = 0; i < 600; ++i) oneFrame();  // steady state: every contact pair has been seen
  const long long before = bench::gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    oneFrame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::gAllocations.load() - before) / static_cast<double>(frames);
  state.counters["objects"] = static_cast<double>(w.objectCount());
  state.counters["tweens"] = tweens;
  state.counters["areas"] = areas;
  state.counters["drags"] = dragger.drags;
}
BENCHMARK(BusyScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
