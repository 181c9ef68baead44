#include "engine/core/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/guard.h"
#include "engine/platform/platform.h"

namespace eng {

World::World(Log& log) : log_(log), scheduler_(clock_, &log) {
  standIn_ = std::make_shared<Object>(*this, "(missing)");
  standIn_->active_ = false;
  // Room for what a frame lists, so that the first starts and removals of a run do not grow the lists.
  pendingStart_.reserve(64);
  doomed_.reserve(16);
  doomedComponents_.reserve(16);
  input_.reserve(16);
  frameInput_.reserve(16);
}

void World::registerKind(const ComponentInfo& info) { kinds_[info.kind] = &info; }

World::~World() {
  // Components go first, while their objects and the scheduler still exist.
  for (auto* list : {&roots_, &kept_})
    for (auto& r : *list) destroy(*r);
  purge();
  roots_.clear();
  kept_.clear();
}

Platform& World::platform() const {
  if (!platform_) throw std::logic_error("no platform set");
  return *platform_;
}

SettingsStore& World::settings() const {
  if (!settings_) throw std::logic_error("no settings store set");
  return *settings_;
}

const ComponentInfo* World::kind(std::string_view name) const {
  auto it = kinds_.find(name);
  return it == kinds_.end() ? nullptr : it->second;
}

Object& World::createObject(std::string name, Object* parent) {
  changed();
  auto o = std::make_shared<Object>(*this, std::move(name));
  if (parent && !isStandIn(*parent)) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    roots_.push_back(o);
  }
  return *o;
}

void World::destroy(Object& o) {
  if (o.destroyed_ || isStandIn(o)) return;
  changed();
  markDestroyed(o);
  doomed_.push_back(o.shared_from_this());
}

void World::markDestroyed(Object& o) {
  o.destroyed_ = true;
  for (auto& c : o.components_) {
    c->destroyed_ = true;
    scheduler_.removeOwner(c.get());
  }
  for (auto& ch : o.children_) markDestroyed(*ch);
}

void World::destroy(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  scheduler_.removeOwner(&c);
  doomedComponents_.push_back(&c);
}

void World::keepAlive(Object& o) {
  if (isStandIn(o) || o.destroyed_) return;
  changed();
  if (o.parent_) o.setParent(nullptr, true);
  if (o.keptAlive_) return;
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &o; });
  if (it == roots_.end()) return;
  kept_.push_back(*it);
  roots_.erase(it);
  o.keptAlive_ = true;
}

void World::eraseRoot(std::vector<std::shared_ptr<Object>>& list, Object& o) {
  changed();
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; }), list.end());
}

namespace {
// The first object of that name that is shown (active in its hierarchy); `anyMatch` gets the first of that
// name at all, for when none is shown.
Object* findIn(const std::vector<std::shared_ptr<Object>>& list, std::string_view name, Object*& anyMatch) {
  for (auto& o : list) {
    if (o->destroyed()) continue;
    if (o->name() == name) {
      if (o->activeInHierarchy()) return o.get();
      if (!anyMatch) anyMatch = o.get();
    }
    if (Object* f = findIn(o->children(), name, anyMatch)) return f;
  }
  return nullptr;
}
void visit(const std::vector<std::shared_ptr<Object>>& list, const std::function<void(Object&)>& fn) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    Object& o = *list[i];
    if (o.destroyed()) continue;
    fn(o);
    visit(o.children(), fn);
  }
}
}  // namespace

Object* World::find(std::string_view name) const {
  Object* anyMatch = nullptr;
  if (Object* o = findIn(roots_, name, anyMatch)) return o;
  if (Object* o = findIn(kept_, name, anyMatch)) return o;
  return anyMatch;
}

Object& World::need(std::string_view name, const Component* asker) {
  if (Object* o = find(name)) return *o;
  std::string key = sceneName_ + "\n" + std::string(name);
  if (reportedMissing_.insert(key).second) {
    std::string who = asker ? "'" + asker->kind() + "' on '" + asker->object().path() + "'" : "the game";
    log_.error("scene '" + sceneName_ + "': " + who + " looked up '" + std::string(name) +
               "', which the scene does not hold");
  }
  return *standIn_;
}

void World::forEachObject(const std::function<void(Object&)>& fn) const {
  visit(roots_, fn);
  visit(kept_, fn);
}

int World::sendMessage(Object& o, std::string_view name) {
  int ran = 0;
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->destroyed_) continue;
    if (const MethodEntry* m = c->info().method(name, kMessage)) {
      m->fn(*c, nullptr);
      ++ran;
    }
  }
  return ran;
}

std::uint64_t World::objectCount() const {
  std::uint64_t n = 0;
  forEachObject([&](Object&) { ++n; });
  return n;
}

// ---- lifecycle ----

void World::attached(Component& c) {
  changed();
  if (!building_ && c.object_->activeInHierarchy() && !isStandIn(*c.object_)) enableComponent(c);
}

void World::enableComponent(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    guarded(log_, "awake", [&] { c.awake(); });
    if (c.destroyed_) return;
  }
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    guarded(log_, "onEnable", [&] { c.onEnable(); });
    if (!c.started_ && std::find(pendingStart_.begin(), pendingStart_.end(), &c) == pendingStart_.end())
      pendingStart_.push_back(&c);
  }
}

void World::disableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  guarded(log_, "onDisable", [&] { c.onDisable(); });
}

void World::activateTree(Object& o) {
  if (!o.activeInHierarchy() || o.destroyed_) return;
  for (std::size_t i = 0; i < o.components_.size(); ++i) enableComponent(*o.components_[i]);
  if (o.children_.empty()) return;
  // Waking may move children (a child kept alive becomes a root): walk a snapshot, one list per level
  // of the tree kept from wake to wake.
  if (wakeDepth_ == wakeLists_.size()) wakeLists_.emplace_back();
  std::vector<std::shared_ptr<Object>>& children = wakeLists_[wakeDepth_];
  children.assign(o.children_.begin(), o.children_.end());
  struct Level {
    std::vector<std::shared_ptr<Object>>& list;
    std::size_t& depth;
    ~Level() {
      list.clear();
      --depth;
    }
  } level{children, ++wakeDepth_};
  for (std::size_t i = 0; i < children.size(); ++i) {
    Object& c = *children[i];
    if (c.parent_ == &o || c.keptAlive_) activateTree(c);
  }
}

void World::deactivateTree(Object& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) disableComponent(*o.components_[i]);
  for (std::size_t i = 0; i < o.children_.size(); ++i)
    if (o.children_[i]->active_) deactivateTree(*o.children_[i]);
}

void World::activeChanged(Object& o, bool was) {
  changed();
  if (isStandIn(o) || building_) return;
  const bool now = o.activeInHierarchy();
  if (was && !now) deactivateTree(o);
  if (!was && now) activateTree(o);
}

void World::enabledChanged(Component& c) {
  if (building_ || !c.object_->activeInHierarchy() || isStandIn(*c.object_)) return;
  if (c.enabled_)
    enableComponent(c);
  else
    disableComponent(c);
}

void World::notifyApplicationPause(bool paused) {
  background_ = paused;
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->applicationPause(paused);
  gatherComponents(pauseComponents_, false);
  for (std::size_t i = 0; i < pauseComponents_.size(); ++i) {
    Component* c = pauseComponents_[i];
    if (!c->destroyed_ && c->enabled_) guarded(log_, "onApplicationPause", [&] { c->onApplicationPause(paused); });
  }
}

// ---- scenes ----

bool World::loadScene(std::string_view name) {
  const auto& order = provider_ ? provider_->buildOrder() : std::vector<std::string>{};
  if (std::find(order.begin(), order.end(), name) == order.end()) {
    log_.error("scene '" + std::string(name) + "' is not in the build order; staying in '" + sceneName_ + "'");
    return false;
  }
  pendingLoad_ = name;
  return true;
}

bool World::loadScene(int buildIndex) {
  const auto& order = provider_ ? provider_->buildOrder() : std::vector<std::string>{};
  if (buildIndex < 0 || buildIndex >= static_cast<int>(order.size())) {
    log_.error("no scene at build index " + std::to_string(buildIndex) + "; staying in '" + sceneName_ + "'");
    return false;
  }
  pendingLoad_ = order[static_cast<std::size_t>(buildIndex)];
  return true;
}

int World::sceneIndex() const {
  if (!provider_) return -1;
  const auto& order = provider_->buildOrder();
  auto it = std::find(order.begin(), order.end(), sceneName_);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

bool World::loadSceneNow(std::string_view name) {
  if (!provider_) return false;
  pendingLoad_ = name;
  performLoad();
  return sceneName_ == name;
}

void World::performLoad() {
  std::string name = std::move(pendingLoad_);
  pendingLoad_.clear();
  for (auto& r : roots_) destroy(*r);
  purge();
  roots_.clear();
  reportedMissing_.clear();
  sceneName_ = name;
  const std::size_t firstNew = roots_.size();
  // Objects are built without lifecycle calls; once all exist, they wake in hierarchy order.
  building_ = true;
  const bool ok = provider_->instantiate(*this, name);
  building_ = false;
  if (!ok) log_.error("scene '" + name + "' could not be built");
  for (auto& [phase, sys] : systems_) sys->sceneBuilt();
  // A component that keeps its object alive while waking moves it out of roots_: wake a snapshot.
  const std::vector<std::shared_ptr<Object>> fresh(roots_.begin() + static_cast<long>(firstNew), roots_.end());
  for (auto& r : fresh) activateTree(*r);
}

bool World::addLongLivedOf(std::string_view sceneName) {
  if (!provider_) return false;
  const std::size_t firstNew = roots_.size();
  building_ = true;
  const bool ok = provider_->instantiateLongLived(*this, std::string(sceneName));
  building_ = false;
  for (auto& [phase, sys] : systems_) sys->sceneBuilt();
  const std::vector<std::shared_ptr<Object>> fresh(roots_.begin() + static_cast<long>(firstNew), roots_.end());
  for (auto& r : fresh) {
    activateTree(*r);
    keepAlive(*r);  // as their start would, before the scene that follows replaces this one
  }
  return ok;
}

// ---- frame ----

bool World::keyPressed(char k) const { return keys_.find(k) != std::string::npos; }

void World::addSystem(Phase phase, System* s) { systems_.emplace_back(phase, s); }

void World::removeSystem(System* s) {
  std::erase_if(systems_, [&](auto& p) { return p.second == s; });
}

double World::restFor() {
  if (!input_.empty() || !pendingLoad_.empty() || !doomed_.empty() || !doomedComponents_.empty()) return 0;
  for (const Component* c : pendingStart_)  // (a component whose object was hidden before it started waits)
    if (!c->destroyed_ && !c->started_ && c->isActiveAndEnabled()) return 0;
  for (const auto& [phase, s] : systems_)
    if (s->moving()) return 0;
  double in = std::min(kNever, scheduler_.dueIn());
  if (frameComponentsAt_ != structure_) {
    gatherComponents(frameComponents_, true);
    frameComponentsAt_ = structure_;
  }
  for (const Component* c : frameComponents_)
    if (!c->destroyed_ && c->started_ && c->isActiveAndEnabled()) in = std::min(in, c->changesIn());
  return in;
}

void World::runStarts() {
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    guarded(log_, "start", [&] { c->start(); });
  }
  std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_ || c->started_; });
}

void World::gatherComponents(std::vector<Component*>& out, bool updatingOnly) const {
  out.clear();
  auto add = [&out, updatingOnly](auto& self, const std::vector<std::shared_ptr<Object>>& list) -> void {
    for (auto& o : list) {
      if (!o->active_ || o->destroyed_) continue;
      for (auto& c : o->components_)
        if (!updatingOnly || c->updates_) out.push_back(c.get());
      self(self, o->children_);
    }
  };
  add(add, roots_);
  add(add, kept_);
}

void World::frame(double realDt) {
  inFrame_ = true;
  clock_.advance(realDt);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->beginFrame();

  // 1. platform events
  frameInput_.swap(input_);
  input_.clear();
  back_ = false;
  keys_.clear();
  for (const InputEvent& e : frameInput_) {
    switch (e.type) {
      case InputEvent::Type::Back: back_ = true; break;
      case InputEvent::Type::Key: keys_.push_back(e.key); break;
      case InputEvent::Type::Background: notifyApplicationPause(true); break;
      case InputEvent::Type::Foreground: notifyApplicationPause(false); break;
      default:
        for (auto& [phase, s] : systems_)
          if (phase == Phase::Input) s->pointer(e);
    }
  }
  frameInput_.clear();
  for (std::size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].first == Phase::Input) systems_[i].second->run(Phase::Input);

  // 2. starts, 3. updates
  runStarts();
  // The list is made again only when the objects or their components changed since it was made.
  if (frameComponentsAt_ != structure_) {
    gatherComponents(frameComponents_, true);
    frameComponentsAt_ = structure_;
  }
  for (std::size_t i = 0; i < frameComponents_.size(); ++i) {
    Component* c = frameComponents_[i];
    if (!c->destroyed_ && c->started_ && c->enabled_ && c->object_->activeInHierarchy())
      guarded(log_, "update", [&] { c->update(); });
  }

  // 4. routines and calls
  scheduler_.step();

  // 5. tweens, 6. contacts, then late parts (audio)
  for (Phase p : {Phase::Tweens, Phase::Contacts, Phase::Late})
    for (std::size_t i = 0; i < systems_.size(); ++i)
      if (systems_[i].first == p) systems_[i].second->run(p);

  // 7. end of frame
  purge();
  if (!pendingLoad_.empty() && (!platform_ || platform_->hasFilesFor(pendingLoad_))) performLoad();
  inFrame_ = false;
}

void World::finalize(Object& o) {
  o.finalized_ = true;
  for (auto& c : o.components_) {
    disableComponent(*c);
    guarded(log_, "onDestroy", [&] { c->onDestroy(); });
  }
  for (auto& [phase, s] : systems_) s->objectDestroyed(o);
  for (std::size_t i = 0; i < o.children_.size(); ++i) finalize(*o.children_[i]);
}

void World::purge() {
  if (!doomedComponents_.empty() || !doomed_.empty()) changed();
  // Components destroyed on their own.
  for (std::size_t i = 0; i < doomedComponents_.size(); ++i) {
    Component* c = doomedComponents_[i];
    Object& o = *c->object_;
    if (o.destroyed_) continue;  // goes with its object below
    disableComponent(*c);
    guarded(log_, "onDestroy", [&] { c->onDestroy(); });
    for (auto& [phase, s] : systems_) s->componentDestroyed(*c);
    std::erase_if(pendingStart_, [&](Component* p) { return p == c; });
    auto& list = o.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
  }
  doomedComponents_.clear();
  // Objects, with their children. Lists are compacted once after the pass, so that tearing down a scene
  // costs time in proportion to its objects, not to their square.
  if (doomed_.empty()) return;
  std::vector<Object*> parents;  // whose children lists lost a member
  bool roots = false;
  for (std::size_t i = 0; i < doomed_.size(); ++i) {
    Object& o = *doomed_[i];
    if (o.finalized_) continue;  // went with an ancestor
    finalize(o);
    if (o.parent_)
      parents.push_back(o.parent_);
    else
      roots = true;
  }
  std::erase_if(pendingStart_, [](Component* p) { return p->destroyed_; });
  const auto gone = [](const std::shared_ptr<Object>& p) { return p->finalized_; };
  // Parents that went too are dropped before any list shrinks (a shrinking list may free them).
  std::erase_if(parents, [](Object* p) { return p->finalized_; });
  for (Object* parent : parents) {
    for (auto& ch : parent->children_)
      if (ch->finalized_) ch->parent_ = nullptr;
    std::erase_if(parent->children_, gone);
  }
  if (roots) {
    std::erase_if(roots_, gone);
    std::erase_if(kept_, gone);
  }
  doomed_.clear();
}

}  // namespace eng
