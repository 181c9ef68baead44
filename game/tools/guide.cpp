#include "game/tools/guide.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/io/field_context.h"
#include "engine/io/input_file.h"
#include "engine/physics/box_trigger.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"
#include "game/common/scene_helpers.h"
#include "game/state/static_variables.h"

namespace game {

eng::ComponentInfo Guide::declare() {
  eng::ComponentInfo info = eng::Declare<Guide>("Guide")
                                .field("hand", &Guide::hand)
                                .field("halo", &Guide::halo)
                                .field("wait", &Guide::wait)
                                .field("again", &Guide::again)
                                .build();
  // Each step must read, and every thing and place it names must be in the scene.
  info.fields["steps"] = [](eng::Component& c, const nlohmann::json& j, eng::FieldContext& ctx) {
    auto& out = static_cast<Guide&>(c).steps;
    const std::size_t before = ctx.errorCount();
    eng::field::set(out, j, ctx);
    if (ctx.errorCount() != before) return;
    for (std::size_t i = 0; i < out.size(); ++i) {
      eng::FieldContext::Scope at(ctx, i);
      Step s;
      if (!parse(out[i], s)) {
        ctx.error("cannot read the step '" + eng::excerpt(out[i]) +
                  "': KIND THING [PLACE ...] [when FLAG] [unless FLAG], KIND drag, rub, tap, cut or push, FLAG a "
                  "treatment flag");
        continue;
      }
      ctx.resolve(s.thing);
      for (const std::string& p : s.places) ctx.resolve(p);
    }
  };
  return info;
}

const eng::ComponentInfo& Guide::typeInfo() {
  static const eng::ComponentInfo info = declare();
  return info;
}

namespace {

// One showing: the hand comes up on the thing, glides to its place, does the gesture there and fades;
// then nothing for `again` seconds.
constexpr float kAppear = 0.3f, kGlide = 1.2f, kAct = 0.8f, kFade = 0.3f;
constexpr float kShow = kAppear + kGlide + kAct + kFade;
constexpr float kCutReach = 220, kPushReach = 140;  // canvas units the hand draws a knife down, a plunger up
constexpr float kHaloGrow = 1.25f;                  // the ring round the thing's press area

eng::Vec2 centre(const eng::Object& o) {
  eng::Vec3 local{};
  if (o.hasRect()) {
    const auto& r = o.rect();
    local = {(0.5f - r.pivot.x) * r.size.x, (0.5f - r.pivot.y) * r.size.y, 0};
  }
  return o.localToWorld(local).xy();
}

bool under(const eng::Object* o, const eng::Object& ancestor) {
  for (; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

bool up(const eng::Object& o) {
  if (!o.activeInHierarchy()) return false;
  const auto* area = o.get<eng::BoxTrigger>();
  return !area || area->enabled();
}

float smooth(float u) {
  u = std::clamp(u, 0.f, 1.f);
  return u * u * (3 - 2 * u);
}

void setShown(eng::Object* o, bool on) {
  if (!o) return;
  if (auto* img = o->get<eng::Image>(); img && img->enabled() != on) img->setEnabled(on);
}

}  // namespace

bool Guide::parse(const std::string& line, Step& out) {
  std::istringstream words(line);
  std::string kind;
  if (!(words >> kind >> out.thing)) return false;
  if (kind == "drag") out.kind = Kind::Drag;
  else if (kind == "rub") out.kind = Kind::Rub;
  else if (kind == "tap") out.kind = Kind::Tap;
  else if (kind == "cut") out.kind = Kind::Cut;
  else if (kind == "push") out.kind = Kind::Push;
  else return false;
  std::vector<std::string>* into = &out.places;
  for (std::string w; words >> w;) {
    if (w == "when") {
      into = &out.when;
    } else if (w == "unless") {
      into = &out.unless;
    } else {
      if (into != &out.places && !StaticVariables::flag(w)) return false;
      into->push_back(w);
    }
  }
  const bool needsPlace = out.kind == Kind::Drag || out.kind == Kind::Rub;
  return needsPlace == !out.places.empty();
}

void Guide::awake() {
  plan_.clear();
  for (const std::string& line : steps)  // the scene's data was checked when it was read
    if (Step s; parse(line, s)) plan_.push_back(std::move(s));
  for (Step& s : plan_) {
    s.placeObjects.assign(s.places.size(), {});
    for (const std::string& f : s.when) s.whenFlags.push_back(StaticVariables::flag(f));
    for (const std::string& f : s.unless) s.unlessFlags.push_back(StaticVariables::flag(f));
  }
  world().forEachObject([&](eng::Object& o) {
    for (Step& s : plan_) {
      if (o.name() == s.thing) s.things.emplace_back(o);
      for (std::size_t i = 0; i < s.places.size(); ++i)
        if (o.name() == s.places[i]) s.placeObjects[i].emplace_back(o);
    }
  });
  if (const auto* ui = eng::uiOf(world())) pressesSeen_ = ui->pointerState().pressesEnded;
  lastDigest_ = StaticVariables::digest();
  hide();
}

void Guide::onDisable() { hide(); }

bool Guide::reachable(const eng::Object& o) const {
  const eng::UiSystem* ui = eng::uiOf(world());
  if (!ui) return false;
  const eng::Vec2 c = centre(o);
  const eng::Vec3 px = ui->screen().worldToScreen({c.x, c.y, 0});
  return under(ui->hitTest(px.xy()), o);
}

namespace {

// The first shown object of a name's alternatives.
eng::Object* shownOf(const std::vector<eng::Ref>& alternatives) {
  for (const eng::Ref& r : alternatives)
    if (eng::Object* o = r.get(); o && o->activeInHierarchy()) return o;
  return nullptr;
}

}  // namespace

Guide::Way Guide::next() const {
  for (const Step& s : plan_) {
    eng::Object* thing = shownOf(s.things);
    if (!thing || !imageIsOn(*thing)) continue;
    const bool worksLocked = s.kind == Kind::Cut || s.kind == Kind::Push;
    if (!worksLocked && thing->compareTag(kNotMove)) continue;
    if (s.kind == Kind::Tap)
      if (const auto* b = thing->get<eng::Button>(); b && !b->interactable()) continue;
    if (!std::all_of(s.whenFlags.begin(), s.whenFlags.end(), [](const bool* f) { return f && *f; })) continue;
    if (!std::all_of(s.unlessFlags.begin(), s.unlessFlags.end(), [](const bool* f) { return f && !*f; })) continue;
    eng::Object* place = nullptr;
    for (const auto& alternatives : s.placeObjects) {
      eng::Object* p = shownOf(alternatives);
      if (p && up(*p)) {
        place = p;
        break;
      }
    }
    if (!s.places.empty() && !place) continue;
    if (!reachable(*thing)) continue;
    return {&s, thing, place};
  }
  return {};
}

void Guide::hide() {
  showing_ = false;
  shownFor_ = 0;
  setShown(hand.get(), false);
  setShown(halo.get(), false);
}

void Guide::showNow() {
  idle_ = std::max<double>(idle_, wait);
  showing_ = true;
  shownFor_ = 0;
  ++shows_;
}

// A press that has ended since the last frame: a tool let go where nothing came of it, or a tap on
// anything but a button that did nothing, shows the way at once. Nothing came of it when the treatment
// flags and the next step are what they were before the finger went down.
void Guide::watchPresses(const Way& way, std::uint64_t digest) {
  const eng::UiSystem* ui = eng::uiOf(world());
  if (!ui) return;
  const eng::Pointer& p = ui->pointerState();
  if (p.down && !wasDown_) {
    pressDigest_ = lastDigest_;
    pressStep_ = lastStep_;
  }
  const bool spanned = wasDown_;  // the press was seen down in an earlier frame
  wasDown_ = p.down;
  if (p.pressesEnded == pressesSeen_) return;
  pressesSeen_ = p.pressesEnded;
  const bool nothingCame = digest == (spanned ? pressDigest_ : lastDigest_) && way.step == (spanned ? pressStep_ : lastStep_);
  if (!nothingCame || !way.step) return;
  if (p.lastWasDrag) {
    const eng::Object* tool = p.lastDragTarget.get();
    if (!tool || !tool->compareTag(kUntagged)) return;  // it was used: its reaction locked it
    const bool aTool = std::any_of(plan_.begin(), plan_.end(), [&](const Step& s) {
      return (s.kind == Kind::Drag || s.kind == Kind::Rub) && s.thing == tool->name();
    });
    if (!aTool) return;
    if (auto* sound = object().get<eng::AudioSource>()) sound->play();
    showNow();
  } else if (!p.lastClickTarget) {
    showNow();
  }
}

void Guide::update() {
  eng::World& w = world();
  const eng::UiSystem* ui = eng::uiOf(w);
  if (w.timeScale() == 0 || !ui) return;  // a popup or the consent dialog holds the game: so does the guide
  const Way way = next();
  const std::uint64_t digest = StaticVariables::digest();
  if (ui->pointerState().down || way.step != lastStep_) {
    idle_ = 0;
    hide();
  }
  watchPresses(way, digest);
  if (digest != lastDigest_ && !showing_) idle_ = 0;  // a step is moving on: not waiting for the child yet
  lastDigest_ = digest;
  lastStep_ = way.step;
  if (!(lastPlace_ == eng::Ref(way.place))) lastPlace_ = eng::Ref(way.place);
  if (!way.step) {
    if (showing_) hide();
    return;
  }
  const double dt = w.clock().deltaTime;
  if (!showing_) {
    if (ui->pointerState().down) return;
    idle_ += dt;
    if (idle_ < wait) return;
    showNow();
  } else {
    shownFor_ += dt;
  }
  animate(way, static_cast<float>(std::fmod(shownFor_, static_cast<double>(kShow + std::max(again, 0.f)))));
}

void Guide::animate(const Way& way, float t) {
  eng::Object* h = hand.get();
  eng::Object* ring = halo.get();
  if (t >= kShow) {
    setShown(h, false);
    setShown(ring, false);
    return;
  }
  const eng::Vec2 from = centre(*way.thing);
  eng::Vec2 to = from;
  switch (way.step->kind) {
    case Kind::Drag:
    case Kind::Rub: to = centre(*way.place); break;
    case Kind::Cut: to = {from.x, from.y - kCutReach}; break;
    case Kind::Push: to = {from.x, from.y + kPushReach}; break;
    case Kind::Tap: break;
  }
  const float glide = smooth((t - kAppear) / kGlide);
  eng::Vec2 at{eng::lerp(from.x, to.x, glide), eng::lerp(from.y, to.y, glide)};
  const float acting = t - kAppear - kGlide;
  if (acting > 0 && acting < kAct) {
    if (way.step->kind == Kind::Rub) at.x += 45 * std::sin(acting * 14);
    if (way.step->kind == Kind::Tap) at.y += 22 * std::fabs(std::sin(acting * 8));
  }
  const float alpha = t < kAppear ? t / kAppear : t > kShow - kFade ? (kShow - t) / kFade : 1.f;
  if (h) {
    h->setPosition({at.x, at.y, h->position().z});
    setShown(h, true);
    if (auto* img = h->get<eng::Image>()) img->setAlpha(alpha);
  }
  if (ring) {
    const eng::Vec2 press = eng::pressSize(*way.thing);
    const float side = std::max({press.x, press.y, 96.f}) * kHaloGrow;
    ring->rect().size = {side, side};
    ring->setPosition({from.x, from.y, ring->position().z});
    const float pulse = 1 + 0.12f * std::sin(t * 7.8f);
    ring->setLocalScale({pulse, pulse, 1});
    setShown(ring, true);
    if (auto* img = ring->get<eng::Image>()) img->setAlpha(0.9f * alpha);
  }
}

void Guide::describe(Props& out) const {
  static constexpr const char* kKinds[] = {"drag", "rub", "tap", "cut", "push"};
  out.emplace_back("guide", showing_ ? "showing" : "waiting");
  out.emplace_back("guideShows", std::to_string(shows_));
  out.emplace_back("guideKind", lastStep_ ? kKinds[static_cast<int>(lastStep_->kind)] : "none");
  out.emplace_back("guideThing", lastStep_ ? lastStep_->thing : "none");
  const eng::Object* place = lastPlace_.get();
  out.emplace_back("guidePlace", place ? place->name() : "none");
}

}  // namespace game
