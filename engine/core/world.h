#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <memory>
#include <string>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scheduler.h"

namespace eng {

class Platform;
class SettingsStore;

// Input the front end hands to the game; it is handled at the start of the next frame.
struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, Back, Key, Background, Foreground };
  Type type;
  float x = 0, y = 0;  // screen pixels, y growing upwards
  char key = 0;
};

// The stages of a frame that engine parts plug into.
enum class Phase { Input, Tweens, Contacts, Late };

// An engine part that runs at one stage of every frame (pointer routing, tweens, contacts, audio).
class System {
 public:
  virtual ~System() = default;
  virtual void run(Phase phase) = 0;
  // A pointer event of this frame (Input systems only).
  virtual void pointer(const InputEvent& /*e*/) {}
  // The scene is about to be replaced, or an object is going away: drop what refers to it.
  virtual void objectDestroyed(Object& /*o*/) {}
  virtual void componentDestroyed(Component& /*c*/) {}
  // The app goes to the background (true) or returns (false); told before the components are.
  virtual void applicationPause(bool /*paused*/) {}
  // A scene's objects (or another scene's long-lived ones) have been built and are about to wake.
  virtual void sceneBuilt() {}
  // A frame begins, before its input is handled.
  virtual void beginFrame() {}
  // Whether it changes what the world shows from frame to frame now (a tween playing, a fade, a drag).
  virtual bool moving() const { return false; }
};

// Builds scenes from data: the build order and the instantiation of one scene into the world.
class SceneProvider {
 public:
  virtual ~SceneProvider() = default;
  virtual const std::vector<std::string>& buildOrder() const = 0;
  // Creates the scene's objects as roots of the world's current scene. False (and a log line) on failure.
  virtual bool instantiate(World& world, const std::string& sceneName) = 0;
  // Creates only the scene's long-lived objects (the roots that keep themselves alive across loads).
  virtual bool instantiateLongLived(World& /*world*/, const std::string& /*sceneName*/) { return false; }
};

// What the layer above the engine keeps for one world: a game keeps there whatever outlives its scenes
// (its state record, its services, the one instance of each long-lived part), so that two worlds in
// one process share none of it. The world makes it on first use (World::context), owns it and destroys
// it after its last object has gone; the engine never looks inside. A world holds one context.
class WorldContext {
 public:
  virtual ~WorldContext() = default;
};

// The running game: the objects of the current scene and those kept alive, the clock, the scheduler,
// the scene manager and the frame.
class World {
 public:
  explicit World(Log& log);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Log& log() const { return log_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  void setTimeScale(float s) { clock_.timeScale = s < 0 ? 0 : s; }
  float timeScale() const { return clock_.timeScale; }

  // Random numbers of the game (ailment draws), seeded by the runner so that a run can be repeated.
  void seed(std::uint64_t s) { rng_.seed(static_cast<std::mt19937::result_type>(s)); }
  // A whole number in [lo, hi). The draw is spelt out (Lemire's multiply-and-shift with rejection, as
  // libstdc++'s uniform_int_distribution does it for this generator): the standard leaves the
  // distribution to each library, and a seeded run must draw the same on every build, the browser's too.
  int randomRange(int lo, int hi) {
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    std::uint64_t product = std::uint64_t{rng_()} * span;
    if (static_cast<std::uint32_t>(product) < span) {
      const std::uint32_t threshold = -span % span;
      while (static_cast<std::uint32_t>(product) < threshold) product = std::uint64_t{rng_()} * span;
    }
    return lo + static_cast<int>(product >> 32);
  }

  // The folder of scene files and resources (sprites, sounds).
  void setAssetsDir(std::filesystem::path p) { assets_ = std::move(p); }
  const std::filesystem::path& assetsDir() const { return assets_; }

  void setPlatform(Platform* p) { platform_ = p; }
  Platform& platform() const;
  bool hasPlatform() const { return platform_ != nullptr; }
  void setSettings(SettingsStore* s) { settings_ = s; }
  SettingsStore& settings() const;
  bool hasSettings() const { return settings_ != nullptr; }

  // Component kinds known to scene data.
  void registerKind(const ComponentInfo& info);
  const ComponentInfo* kind(std::string_view name) const;
  const std::map<std::string, const ComponentInfo*, std::less<>>& kinds() const { return kinds_; }

  // Objects. A new object goes into the current scene, as a root or as the last child of `parent`.
  Object& createObject(std::string name, Object* parent = nullptr);
  void destroy(Object& o);
  void destroy(Component& c);
  void keepAlive(Object& o);  // survives scene loads; a child is first made a root
  // The first shown (active in hierarchy) object of that name over every loaded scene, in hierarchy
  // order; only when none of that name is shown, the first hidden one.
  Object* find(std::string_view name) const;
  // As find, but a missing name is reported once (scene, the asking object, the name) and an inert
  // stand-in object is returned so that the step goes on.
  Object& need(std::string_view name, const Component* asker = nullptr);
  bool isStandIn(const Object& o) const { return &o == standIn_.get(); }
  bool building() const { return building_; }
  // While building, objects and components are made without lifecycle calls (scene loads, checks).
  void setBuilding(bool on) { building_ = on; }
  template <class T>
  T* findComponent() const {
    T* out = nullptr;
    forEachObject([&](Object& o) {
      if (!out) out = o.get<T>();
    });
    return out;
  }
  // Sends a message by name to an object: every live component on it that declares a message handler of
  // that name runs it, in component order. No receiver changes nothing. Returns how many ran.
  int sendMessage(Object& o, std::string_view name);
  // Every object in hierarchy order: the current scene's, then the kept-alive ones.
  void forEachObject(const std::function<void(Object&)>& fn) const;
  const std::vector<std::shared_ptr<Object>>& sceneRoots() const { return roots_; }
  const std::vector<std::shared_ptr<Object>>& keptRoots() const { return kept_; }

  // Scenes. Loads requested during a frame take effect at its end (or at the end of the first frame after
  // that when the platform has the scene's files); an unknown scene is logged and ignored.
  void setSceneProvider(SceneProvider* p) { provider_ = p; }
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  // Replaces the current scene now (start-up, tests). False when the scene could not be built.
  bool loadSceneNow(std::string_view name);
  // Adds another scene's long-lived objects to the current scene, awake, as if that scene had been
  // visited on the way here (a screen started on its own).
  bool addLongLivedOf(std::string_view sceneName);
  const std::string& sceneName() const { return sceneName_; }
  int sceneIndex() const;
  bool loadPending() const { return !pendingLoad_.empty(); }

  // Seconds of real time until the world may change by itself: 0 while something moves or waits for the
  // next frame, else until the next routine, call or component tick is due (kNever when none is). A
  // front end may step it only then (in steps of at most Clock::kMaxStep) and sleep meanwhile; input
  // of any kind wakes it at once.
  static constexpr double kNever = 1e30;
  double restFor();

  // Frame.
  void queueInput(const InputEvent& e) { input_.push_back(e); }
  // Forgets the input queued for the next frame (a device that holds the game still).
  void dropInput() { input_.clear(); }
  void frame(double realDt = Clock::kFixedStep);
  bool backPressed() const { return back_; }
  bool keyPressed(char k) const;
  // Sends the background (true) or foreground (false) notification to every component.
  void notifyApplicationPause(bool paused);
  bool inBackground() const { return background_; }
  void addSystem(Phase phase, System* s);
  void removeSystem(System* s);
  // A system the world owns (built-in parts install theirs this way); found again by its type (the very
  // type it was owned as: a key per type, so that the game needs no run-time type information).
  template <class T>
  T& own(Phase phase, std::unique_ptr<T> s) {
    T& ref = *s;
    addSystem(phase, s.get());
    owned_.push_back(std::move(s));
    ownedKeys_.push_back(typeKey<T>());
    return ref;
  }
  template <class T>
  T* system() const {
    for (std::size_t i = 0; i < owned_.size(); ++i)
      if (ownedKeys_[i] == typeKey<T>()) return static_cast<T*>(owned_[i].get());
    return nullptr;
  }

  // The layer above's context of this world, made as T(world) on first use (components reach it from
  // their onDestroy too, so it lives until the last object is gone). Asked for as another type, it
  // throws std::logic_error: a world serves one layer above it.
  template <class T>
  T& context() {
    static_assert(std::is_base_of_v<WorldContext, T>, "a world's context derives from WorldContext");
    if (!context_) {
      context_ = std::make_unique<T>(*this);
      contextKey_ = typeKey<T>();
    }
    if (contextKey_ != typeKey<T>()) throw std::logic_error("the world's context is of another type");
    return *static_cast<T*>(context_.get());
  }

  // Lifecycle plumbing for Object and Component.
  void activeChanged(Object& o, bool wasActiveInHierarchy);
  void enabledChanged(Component& c);
  void attached(Component& c);  // a component was added to an object
  std::uint64_t objectCount() const;

 private:
  friend class Object;
  void activateTree(Object& o);
  void deactivateTree(Object& o);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void markDestroyed(Object& o);
  void purge();
  void performLoad();
  void runStarts();
  // Every component of the shown objects in hierarchy order, or only those of kinds with an update.
  void gatherComponents(std::vector<Component*>& out, bool updatingOnly) const;
  // Objects or components came, went, moved or were shown or hidden.
  void changed() { ++structure_; }
  void eraseRoot(std::vector<std::shared_ptr<Object>>& list, Object& o);
  void finalize(Object& o);

  Log& log_;
  std::unique_ptr<WorldContext> context_;  // first member but the log: destroyed after everything else
  const void* contextKey_ = nullptr;       // the type the context was made as
  std::mt19937 rng_{1};
  std::filesystem::path assets_;
  Clock clock_;
  Scheduler scheduler_;
  Platform* platform_ = nullptr;
  SettingsStore* settings_ = nullptr;
  SceneProvider* provider_ = nullptr;
  std::map<std::string, const ComponentInfo*, std::less<>> kinds_;

  std::vector<std::shared_ptr<Object>> roots_;
  std::vector<std::shared_ptr<Object>> kept_;
  std::shared_ptr<Object> standIn_;
  std::unordered_set<std::string> reportedMissing_;
  std::string sceneName_;
  std::string pendingLoad_;

  std::vector<Component*> pendingStart_;
  std::vector<Component*> frameComponents_;  // the components with an update, kept while nothing changes
  std::uint64_t structure_ = 1, frameComponentsAt_ = 0;
  std::vector<Component*> pauseComponents_;
  std::vector<std::shared_ptr<Object>> doomed_;  // destroyed this frame
  std::vector<Component*> doomedComponents_;
  std::vector<InputEvent> input_;
  std::vector<InputEvent> frameInput_;
  std::vector<std::pair<Phase, System*>> systems_;
  std::deque<std::vector<std::shared_ptr<Object>>> wakeLists_;  // activateTree's snapshots, by depth
  std::size_t wakeDepth_ = 0;
  std::vector<std::unique_ptr<System>> owned_;
  std::vector<const void*> ownedKeys_;  // the type each owned system was owned as
  template <class T>
  static const void* typeKey() {
    static const char key = 0;
    return &key;
  }
  std::string keys_;
  bool back_ = false;
  bool background_ = false;
  bool inFrame_ = false;
  bool building_ = false;
};

}  // namespace eng
