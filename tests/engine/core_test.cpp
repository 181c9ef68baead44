// Scene objects, lifecycle, routines, calls, messages and scene loads on small worlds built here.
#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/builtins.h"
#include "engine/core/component.h"
#include "engine/core/ticker.h"
#include "engine/core/world.h"
#include "engine/io/scene_loader.h"
#include "engine/platform/platform.h"

using namespace eng;

namespace {

// Records what happens to it; its routines and calls are the ones the tests start by name.
class Probe : public Component {
  DG_COMPONENT(Probe)
 public:
  std::vector<std::string> events;
  int ticks = 0;
  int calls = 0;
  int hits = 0;
  Ref last;
  static inline int resumedAfterDestroy = 0;  // outlives the probe

  void awake() override { events.push_back("awake"); }
  void onEnable() override { events.push_back("enable"); }
  void start() override { events.push_back("start"); }
  void update() override { ++ticks; }
  void onDisable() override { events.push_back("disable"); }
  void onDestroy() override { events.push_back("destroy"); }
  void onApplicationPause(bool p) override { events.push_back(p ? "background" : "foreground"); }

  void Tick() { ++calls; }
  void Hit() { ++hits; }
  void Take(Object& o) { last = Ref(o); }

  Routine Wait05() {
    events.push_back("w0");
    co_await seconds(0.5f);
    events.push_back("w1@" + std::to_string(world().clock().frame));
  }
  Routine RealWait() {
    co_await realSeconds(0.5f);
    events.push_back("real@" + std::to_string(world().clock().frame));
  }
  Routine Frames() {
    for (;;) {
      events.push_back("f" + std::to_string(world().clock().frame));
      co_await nextFrame();
    }
  }
  Routine WithArg(Ref o) {
    co_await seconds(0.1f);
    if (o) events.push_back("arg=" + o->name());
  }
  Routine KillSelf() {
    co_await nextFrame();
    world().destroy(object());
    co_await nextFrame();
    ++resumedAfterDestroy;
  }
};

const ComponentInfo& Probe::typeInfo() {
  static const ComponentInfo info = Declare<Probe>("Probe")
                                        .call("Tick", &Probe::Tick)
                                        .message("Hit", &Probe::Hit)
                                        .handler("Take", &Probe::Take)
                                        .routine("Wait05", &Probe::Wait05)
                                        .routine("RealWait", &Probe::RealWait)
                                        .routine("Frames", &Probe::Frames)
                                        .routine("WithArg", &Probe::WithArg)
                                        .routine("KillSelf", &Probe::KillSelf)
                                        .field("ticks", &Probe::ticks)
                                        .field("last", &Probe::last)
                                        .build();
  return info;
}

struct Fixture : ::testing::Test {
  Log log;
  World w{log};
  Fixture() {
    log.setQuiet(true);
    w.registerKind(Probe::typeInfo());
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) w.frame(Clock::kFixedStep);
  }
};

using Objects = Fixture;
using Routines = Fixture;
using Calls = Fixture;

TEST_F(Objects, TransformsComposeThroughParents) {
  Object& parent = w.createObject("parent");
  Object& child = w.createObject("child", &parent);
  parent.setLocalPosition({100, 50, 0});
  parent.setLocalEulerAngles({0, 0, 90});
  parent.setLocalScale({2, 2, 1});
  child.setLocalPosition({10, 0, 0});
  child.setLocalEulerAngles({0, 0, 30});
  const Vec3 p = child.position();
  EXPECT_NEAR(p.x, 100, 1e-4);
  EXPECT_NEAR(p.y, 70, 1e-4);
  EXPECT_NEAR(child.worldRotationZ(), 120, 1e-4);
  child.setPosition({0, 0, 0});
  EXPECT_NEAR(child.position().x, 0, 1e-4);
  EXPECT_NEAR(child.position().y, 0, 1e-4);
}

TEST_F(Objects, SiblingOrderAndLookupInHierarchyOrder) {
  Object& root = w.createObject("root");
  Object& a = w.createObject("a", &root);
  Object& b = w.createObject("b", &root);
  Object& dup1 = w.createObject("dup", &a);
  Object& dup2 = w.createObject("dup", &b);
  EXPECT_EQ(w.find("dup"), &dup1);
  a.setAsLastSibling();
  EXPECT_EQ(root.child(0), &b);
  EXPECT_EQ(w.find("dup"), &dup2);
  a.setSiblingIndex(0);
  EXPECT_EQ(root.child(0), &a);
  dup1.setActive(false);
  EXPECT_EQ(w.find("dup"), &dup2) << "a shown object of the name comes before a hidden one";
  dup2.setActive(false);
  EXPECT_EQ(w.find("dup"), &dup1) << "with none shown, the first hidden one";
  b.setActive(false);
  dup2.setActive(true);
  EXPECT_EQ(w.find("dup"), &dup1) << "an object under a hidden parent is not shown";
  EXPECT_EQ(w.find("nothing"), nullptr);
  Object& standIn = w.need("nothing");
  EXPECT_TRUE(w.isStandIn(standIn));
  w.need("nothing");
  EXPECT_EQ(log.count("looked up 'nothing'"), 1u) << "a missing name is reported once";
}

TEST_F(Objects, ActiveInHierarchyAndLifecycleOrder) {
  Object& root = w.createObject("root");
  Object& child = w.createObject("child", &root);
  auto& p = child.add<Probe>();
  EXPECT_EQ(p.events, (std::vector<std::string>{"awake", "enable"}));
  step();
  EXPECT_EQ(p.events.back(), "start");
  EXPECT_EQ(p.ticks, 1) << "started before its first update, in the same frame";
  root.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(p.events.back(), "disable");
  step();
  EXPECT_EQ(p.ticks, 1) << "no update while inactive";
  root.setActive(true);
  EXPECT_EQ(p.events.back(), "enable");
  w.notifyApplicationPause(true);
  w.notifyApplicationPause(false);
  EXPECT_EQ(p.events[p.events.size() - 2], "background");
  EXPECT_EQ(p.events.back(), "foreground");
}

TEST_F(Objects, DestroyedAtEndOfFrameWithChildrenAndHandlesGoEmpty) {
  Object& root = w.createObject("root");
  Object& child = w.createObject("child", &root);
  auto& p = child.add<Probe>();
  Ref r(child);
  step();
  p.startRoutine("Frames");
  p.invokeRepeating("Tick", 0, 0.1f);
  w.destroy(root);
  EXPECT_FALSE(r) << "a destroyed object reads as empty at once";
  EXPECT_EQ(w.scheduler().routineCount(&p), 0u);
  EXPECT_EQ(w.scheduler().callCount(&p), 0u);
  step();
  EXPECT_EQ(w.find("child"), nullptr);
  EXPECT_EQ(w.objectCount(), 0u);
}

TEST_F(Routines, StartRunsToFirstWaitAndWaitsDoNotLoseAFrame) {
  auto& p = w.createObject("o").add<Probe>();
  step();  // frame 1
  p.startRoutine("Wait05");
  EXPECT_EQ(p.events.back(), "w0") << "a start runs the routine at once";
  step(29);
  EXPECT_EQ(p.events.back(), "w0");
  step();
  EXPECT_EQ(p.events.back(), "w1@31") << "0.5 s at 60 Hz comes due 30 frames later";
}

TEST_F(Routines, GameWaitsStandStillAtTimeScaleZeroRealWaitsGoOn) {
  auto& p = w.createObject("o").add<Probe>();
  step();
  w.setTimeScale(0);
  p.startRoutine("Wait05");
  p.startRoutine("RealWait");
  step(60);
  EXPECT_EQ(std::count(p.events.begin(), p.events.end(), "real@31"), 1);
  EXPECT_EQ(std::count_if(p.events.begin(), p.events.end(), [](auto& e) { return e.rfind("w1", 0) == 0; }), 0);
  w.setTimeScale(1);
  step(30);
  EXPECT_EQ(p.events.back(), "w1@91");
}

TEST_F(Routines, StopByNameByHandleAndAll) {
  auto& p = w.createObject("o").add<Probe>();
  step();
  p.startRoutine("Frames");
  p.startRoutine("Frames");
  auto h = p.startRoutine("Wait05");
  EXPECT_EQ(w.scheduler().routineCount(&p), 3u);
  p.stopRoutine("Frames");
  EXPECT_EQ(w.scheduler().routineCount(&p), 1u) << "every routine of that name stops";
  p.stopRoutine(h);
  EXPECT_EQ(w.scheduler().routineCount(&p), 0u);
  p.startRoutine("Frames");
  p.stopAllRoutines();
  const auto before = p.events.size();
  step(3);
  EXPECT_EQ(p.events.size(), before);
}

TEST_F(Routines, ObjectArgumentAndUndeclaredName) {
  auto& p = w.createObject("o").add<Probe>();
  Object& arg = w.createObject("needle");
  step();
  p.startRoutine("WithArg", &arg);
  step(6);
  EXPECT_EQ(p.events.back(), "arg=needle");
  p.startRoutine("NoSuchRoutine");
  EXPECT_TRUE(log.contains("component 'Probe': no routine named 'NoSuchRoutine'"));
  EXPECT_TRUE(log.contains("object 'o'"));
}

TEST_F(Routines, RoutineOfDestroyedObjectNeverResumes) {
  auto& p = w.createObject("o").add<Probe>();
  step();
  Probe::resumedAfterDestroy = 0;
  p.startRoutine("KillSelf");
  step(5);
  EXPECT_EQ(w.find("o"), nullptr);
  EXPECT_EQ(Probe::resumedAfterDestroy, 0);
}

TEST_F(Calls, DelayZeroRunsNextFrameAndSeveralPendingEachRun) {
  auto& p = w.createObject("o").add<Probe>();
  step();
  p.invoke("Tick", 0);
  p.invoke("Tick", 0);
  EXPECT_EQ(p.calls, 0) << "never inside the call";
  step();
  EXPECT_EQ(p.calls, 2);
  p.invoke("Tick", 1);
  p.invoke("Tick", 2);
  EXPECT_TRUE(p.isInvoking("Tick"));
  p.cancelInvoke("Tick");
  EXPECT_FALSE(p.isInvoking("Tick"));
  step(200);
  EXPECT_EQ(p.calls, 2) << "cancel by name cancels every pending call of that name";
}

TEST_F(Calls, RepeatingCallsDoNotDrift) {
  auto& p = w.createObject("o").add<Probe>();
  step();
  p.invokeRepeating("Tick", 0.1f, 0.1f);
  step(462);  // 7.7 s
  EXPECT_EQ(p.calls, 77);
  step(60 * 600 - 462);  // ten minutes
  EXPECT_EQ(p.calls, 6000);
}

TEST_F(Calls, MessagesReachEveryComponentWithThatHandler) {
  Object& o = w.createObject("o");
  auto& a = o.add<Probe>();
  auto& b = o.add<Probe>();
  EXPECT_EQ(w.sendMessage(o, "Hit"), 2);
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 1);
  EXPECT_EQ(w.sendMessage(o, "Tick"), 0) << "a call that is not a message handler does not receive it";
  EXPECT_EQ(w.sendMessage(o, "Nobody"), 0);
  EXPECT_EQ(a.calls, 0);
  EXPECT_FALSE(log.contains("Nobody")) << "no receiver changes nothing";
  EXPECT_EQ(o.get<Probe>(), &a) << "the first of a kind";
  w.destroy(a);
  EXPECT_EQ(o.get<Probe>(), &b) << "a destroyed component is gone at once";
}

// Throws the way an outside service may: the frame must go on.
class Thrower : public Component {
  DG_COMPONENT(Thrower)
 public:
  int updates = 0;
  void update() override {
    if (++updates == 1) throw std::runtime_error("update failed");
  }
  void Boom() { throw std::runtime_error("call failed"); }
  Routine Late() {
    co_await nextFrame();
    throw std::runtime_error("routine failed");
  }
};
const ComponentInfo& Thrower::typeInfo() {
  static const ComponentInfo info =
      Declare<Thrower>("Thrower").call("Boom", &Thrower::Boom).routine("Late", &Thrower::Late).build();
  return info;
}

TEST_F(Fixture, GameCodeThatThrowsIsReportedAndTheFrameGoesOn) {
  auto& t = w.createObject("t").add<Thrower>();
  auto& p = w.createObject("p").add<Probe>();
  step();
  t.invoke("Boom", 0);
  t.startRoutine("Late");
  p.invoke("Tick", 0);
  step(3);
  EXPECT_TRUE(log.contains("update: update failed"));
  EXPECT_TRUE(log.contains("delayed call: call failed"));
  EXPECT_TRUE(log.contains("routine Late: routine failed"));
  EXPECT_EQ(p.calls, 1) << "the rest of the frame ran";
  EXPECT_EQ(t.updates, 4);
  EXPECT_EQ(w.scheduler().routineCount(&t), 0u);
}

// Throws in the lifecycle call named by `throwIn` and records every call it gets (in `calls`, which
// outlives it).
class LifecycleThrower : public Component {
  DG_COMPONENT(LifecycleThrower)
 public:
  std::string throwIn;
  std::vector<std::string>* calls = nullptr;

  void awake() override { did("awake"); }
  void onEnable() override { did("onEnable"); }
  void start() override { did("start"); }
  void update() override { did("update"); }
  void onDisable() override { did("onDisable"); }
  void onDestroy() override { did("onDestroy"); }

 private:
  void did(const std::string& call) {
    if (calls->empty() || calls->back() != call) calls->push_back(call);
    if (call == throwIn) throw std::runtime_error(call + " failed");
  }
};
const ComponentInfo& LifecycleThrower::typeInfo() {
  static const ComponentInfo info = Declare<LifecycleThrower>("LifecycleThrower").build();
  return info;
}

// Whichever lifecycle call throws, it is one error line and everything goes on as if it had returned: the
// component gets its later calls, the one after it on the same object all of its own.
TEST_F(Fixture, ALifecycleCallThatThrowsIsOneErrorLineAndTheLifecycleGoesOn) {
  const std::vector<std::string> all{"awake", "onEnable", "start", "update", "onDisable", "onDestroy"};
  for (const std::string& phase : all) {
    Log caseLog;
    caseLog.setQuiet(true);
    std::vector<std::string> thrower, beside;
    {
      World world(caseLog);
      Object& o = world.createObject("o");
      o.setActive(false);
      auto& a = o.add<LifecycleThrower>();
      a.throwIn = phase;
      a.calls = &thrower;
      o.add<LifecycleThrower>().calls = &beside;
      o.setActive(true);
      world.frame(Clock::kFixedStep);  // start, then the one update
      o.setActive(false);
      world.destroy(o);
      world.frame(Clock::kFixedStep);
      EXPECT_EQ(world.find("o"), nullptr) << phase;
    }
    EXPECT_EQ(thrower, all) << phase;
    EXPECT_EQ(beside, all) << phase;
    EXPECT_EQ(caseLog.count("failed"), 1u) << phase;
    EXPECT_TRUE(caseLog.contains(phase + ": " + phase + " failed")) << phase;
  }
}

// ---- scenes ----

class Library : public SceneProvider {
 public:
  std::vector<std::string> order{"Splash", "MainMenu"};
  std::map<std::string, nlohmann::json> scenes;
  SceneLoader loader;
  std::vector<std::string> errors;
  explicit Library(Log& log) : loader(".", log) {}
  const std::vector<std::string>& buildOrder() const override { return order; }
  bool instantiate(World& w, const std::string& name) override {
    return loader.buildFrom(w, scenes.at(name), name + ".json", errors);
  }
};

TEST_F(Fixture, DeferredLoadKeepsKeptAliveObjectsAndEndsOthersRoutines) {
  Library lib(log);
  lib.scenes["Splash"] = nlohmann::json::parse(R"({"objects": [
      {"name": "Keeper", "components": [{"type": "Probe"}]},
      {"name": "Local", "components": [{"type": "Probe", "fields": {"last": "Keeper"}}]}]})");
  lib.scenes["MainMenu"] = nlohmann::json::parse(R"({"objects": [{"name": "Menu"}]})");
  w.setSceneProvider(&lib);
  ASSERT_TRUE(w.loadSceneNow("Splash")) << (lib.errors.empty() ? "" : lib.errors[0]);
  Object* keeper = w.find("Keeper");
  Object* local = w.find("Local");
  ASSERT_TRUE(keeper && local);
  EXPECT_EQ(local->get<Probe>()->last.get(), keeper) << "references by name resolve";
  w.keepAlive(*keeper);
  step();
  keeper->get<Probe>()->startRoutine("Frames");
  Probe* localProbe = local->get<Probe>();
  localProbe->startRoutine("Frames");
  Ref localRef(*local);
  EXPECT_TRUE(w.loadScene("MainMenu"));
  EXPECT_EQ(w.sceneName(), "Splash") << "a load takes effect at the end of the frame";
  step();
  EXPECT_EQ(w.sceneName(), "MainMenu");
  EXPECT_EQ(w.sceneIndex(), 1);
  EXPECT_FALSE(localRef);
  EXPECT_EQ(w.find("Keeper"), keeper);
  EXPECT_EQ(w.scheduler().routineCount(keeper->get<Probe>()), 1u);
  EXPECT_EQ(w.scheduler().routineCount(), 1u);
  EXPECT_FALSE(w.loadScene("Nowhere"));
  EXPECT_TRUE(log.contains("scene 'Nowhere' is not in the build order"));
  step();
  EXPECT_EQ(w.sceneName(), "MainMenu");
}

// A browser page that is still fetching the later screens' files: the load waits, the current scene runs
// on, and the load happens at the end of the first frame once the files are there (the latest request).
TEST_F(Fixture, ALoadWaitsForThePlatformToHaveTheScenesFiles) {
  struct Fetching : RecordingPlatform {
    bool arrived = false;
    std::vector<std::string> asked;
    bool hasFilesFor(const std::string& scene) override {
      asked.push_back(scene);
      return arrived || scene == "Splash";
    }
  } platform;
  w.setPlatform(&platform);
  Library lib(log);
  lib.order.push_back("LevelSelection");
  lib.scenes["Splash"] = nlohmann::json::parse(R"({"objects": [{"name": "Local", "components": [{"type": "Probe"}]}]})");
  lib.scenes["MainMenu"] = nlohmann::json::parse(R"({"objects": [{"name": "Menu"}]})");
  lib.scenes["LevelSelection"] = nlohmann::json::parse(R"({"objects": [{"name": "Chooser"}]})");
  w.setSceneProvider(&lib);
  ASSERT_TRUE(w.loadSceneNow("Splash"));
  step();
  Probe* probe = w.find("Local")->get<Probe>();
  ASSERT_TRUE(w.loadScene("MainMenu"));
  step(3);
  EXPECT_EQ(w.sceneName(), "Splash");
  EXPECT_TRUE(w.loadPending());
  const int ticks = probe->ticks;
  step();
  EXPECT_EQ(probe->ticks, ticks + 1) << "the waiting scene runs on";
  ASSERT_TRUE(w.loadScene("LevelSelection"));
  platform.arrived = true;
  step();
  EXPECT_EQ(w.sceneName(), "LevelSelection");
  EXPECT_FALSE(w.loadPending());
  EXPECT_EQ(platform.asked.back(), "LevelSelection");
  ASSERT_TRUE(w.loadScene("Splash"));
  step();
  EXPECT_EQ(w.sceneName(), "Splash") << "a scene whose files are there loads at once";
}

// Keeps its object alive as soon as it wakes, as the long-lived ad parts do.
class Keeper : public Component {
  DG_COMPONENT(Keeper)
 public:
  bool started = false;
  void awake() override { world().keepAlive(object()); }
  void start() override { started = true; }
};
const ComponentInfo& Keeper::typeInfo() {
  static const ComponentInfo info = Declare<Keeper>("Keeper").build();
  return info;
}

TEST_F(Fixture, ObjectsKeptAliveWhileWakingDoNotStopTheOthersWaking) {
  w.registerKind(Keeper::typeInfo());
  Library lib(log);
  lib.scenes["Splash"] = nlohmann::json::parse(R"({"objects": [
      {"name": "K1", "components": [{"type": "Keeper"}]},
      {"name": "K2", "components": [{"type": "Keeper"}]},
      {"name": "Parent", "children": [{"name": "K3", "components": [{"type": "Keeper"}]},
                                      {"name": "After", "components": [{"type": "Keeper"}]}]},
      {"name": "Plain", "components": [{"type": "Probe"}]}]})");
  w.setSceneProvider(&lib);
  ASSERT_TRUE(w.loadSceneNow("Splash"));
  step();
  for (const char* n : {"K1", "K2", "K3", "After"}) {
    ASSERT_NE(w.find(n), nullptr) << n;
    EXPECT_TRUE(w.find(n)->get<Keeper>()->started) << n;
    EXPECT_TRUE(w.find(n)->keptAlive()) << n;
  }
  EXPECT_EQ(w.find("Plain")->get<Probe>()->events.front(), "awake");
}

TEST_F(Fixture, SceneDataErrorsNameFileAndPath) {
  SceneLoader loader(".", log);
  struct Case {
    const char* json;
    const char* fragment;
  } cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"tick": 1}}]}]})",
       "scene.json: /objects/0/components/0/fields/tick: unknown field 'tick' of Probe"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "scene.json: /objects/0/components/0/type: unknown component 'Nope'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"ticks": "x"}}]}]})",
       "/objects/0/components/0/fields/ticks: expected a number, found a string"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"last": "Ghost"}}]}]})",
       "/fields/last: no object named 'Ghost' in the scene"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "colour": 1}]}]})",
       "/objects/0/children/0/colour: unknown key 'colour'"},
      {R"({"objects": [{"name": "A", "pos": [1]}]})", "/objects/0/pos: expected a list of 2 to 3 numbers"},
      {R"({"objects": [{"tag": "x"}]})", "/objects/0: an object needs a \"name\" string"},
  };
  for (const auto& c : cases) {
    Log l;
    l.setQuiet(true);
    World scratch(l);
    scratch.registerKind(Probe::typeInfo());
    std::vector<std::string> errors;
    EXPECT_FALSE(loader.buildFrom(scratch, nlohmann::json::parse(c.json), "scene.json", errors)) << c.json;
    ASSERT_FALSE(errors.empty()) << c.json;
    EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << errors[0];
  }
}

}  // namespace

// A scene's schedule of calls: the first after `first`, then every `every`, at most `count`, in game
// time (standing still while the game is paused) unless told to count real time.
TEST_F(Objects, TickerRunsItsBindingsOnSchedule) {
  struct Case {
    float first, every;
    int count;
    bool realTime;
    float timeScale;
    double seconds;
    int ticks;
  };
  const Case cases[] = {
      {1, 2, 0, false, 1, 5.1, 3},     // 1, 3, 5 after the start
      {1, 2, 2, false, 1, 10, 2},      // capped by count
      {0.5, 0, 0, false, 1, 10, 1},    // once
      {1, 1, 0, false, 0, 10, 0},      // paused game time
      {1, 1, 0, true, 0, 3.1, 3},      // real time goes on while paused
  };
  for (const Case& c : cases) {
    eng::Log l;
    l.setQuiet(true);
    eng::World world(l);
    eng::installBuiltIns(world);
    Object& target = world.createObject("target");
    target.setActive(false);
    Object& o = world.createObject("clock");
    auto& t = o.add<eng::Ticker>();
    t.first = c.first;
    t.every = c.every;
    t.count = c.count;
    t.realTime = c.realTime;
    eng::Binding b;
    b.kind = eng::Binding::Kind::Activate;
    b.target = target.ref();
    t.onTick.push_back(b);
    world.setTimeScale(c.timeScale);
    for (int i = 0; i < static_cast<int>(c.seconds * 60); ++i) world.frame();
    EXPECT_EQ(t.ticks(), c.ticks) << "first " << c.first << " every " << c.every << " count " << c.count;
    EXPECT_EQ(target.activeSelf(), c.ticks > 0);
  }
}
