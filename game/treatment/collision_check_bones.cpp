// The bone view of the surgery screen: the clamp sets the three bones in order, then the dropper is laid.
#include <array>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_trigger.h"
#include "engine/tween/code_tween.h"
#include "engine/ui/image.h"
#include "game/audio/sound_effect_play.h"
#include "game/common/scene_helpers.h"
#include "game/state/static_variables.h"
#include "game/state/tray_homes.h"
#include "game/treatment/collision_check.h"

namespace game {

namespace {

using SV = StaticVariables;

// The bones in the order they are set; where the clamp snaps onto each is the bone's own (its place, its
// turn and clampAngle in the scene).
struct ClampRow {
  const char* bone;
  StaticVariables::Flag done;
};

const std::array<ClampRow, 3>& clampRows() {
  static const std::array<ClampRow, 3> rows = {{
      {"bone1", &SV::bone1Surgery},
      {"bone2", &SV::bone2Surgery},
      {"bone3", &SV::bone3Surgery},
  }};
  return rows;
}

// A bone may be set when the one before it is: the first while it is not set yet. The later bones need no
// test of their own, since a set bone has lost its trigger area.
bool boneReady(const StaticVariables& sv, std::size_t i) {
  if (i == 0) return !sv.bone1Surgery;
  return sv.*clampRows()[i - 1].done;
}

// A target reacts through its own trigger area, which its reaction removes: a target without one has
// already reacted.
bool hasTrigger(const eng::Object& o) { return o.get<eng::BoxTrigger>() != nullptr; }

void removeTrigger(eng::Object& o) {
  if (auto* area = o.get<eng::BoxTrigger>()) o.world().destroy(*area);
}

}  // namespace

void CollisionCheck::clampContact(eng::Object& clamp) {
  if (!hasTrigger(object())) return;
  StaticVariables& sv = StaticVariables::of(world());
  const std::string& target = object().name();
  std::size_t i = 0;
  while (i < clampRows().size() && !(target == clampRows()[i].bone && boneReady(sv, i))) ++i;
  if (i == clampRows().size()) return;  // nothing fits; the dropper case does not fit a clamp either
  const ClampRow& row = clampRows()[i];

  playEffect(Sfx::Snap, 1);
  clamp.setTag(kNotMove);
  removeTrigger(object());
  sv.*row.done = true;
  imageOff(world(), "circleHint3", this);

  // The clamp snaps onto the bone, and both turn straight together.
  const float bent = object().localEulerAngles().z;
  clamp.setLocalEulerAngles({0, 0, clampAngle});
  clamp.setAnchoredPosition(object().anchoredPosition());
  eng::TweenOptions turn;
  turn.delay = 0.5f;
  eng::rotateTo(clamp, clampAngle - bent, 1, turn);
  eng::rotateTo(object(), 0, 1, turn);

  const auto hintPlace = fieldPlace(hintAt), hintStart = fieldPlace(hintFrom), hintEnd = fieldPlace(hintTo);
  if (i == 2 && hintPlace && hintStart && hintEnd) {
    // The hint for the dropper stays hidden until the clamp is back in the tray.
    eng::Object& hint = world().need("ToolHint2", this);
    imageOff(hint);
    hint.setLocalPosition(*hintPlace);
    setPositionTweenPath(hint, *hintStart, *hintEnd);
    imageOff(hint);
  }
  startRoutine("clampHandle", &clamp);
}

eng::Routine CollisionCheck::clampHandle(eng::Ref gobject) {
  StaticVariables& sv = StaticVariables::of(world());
  co_await eng::seconds(2);
  eng::World& w = world();
  if (eng::Object* clamp = gobject.get()) {
    backHome(*clamp);  // back in the tray
    clamp->setLocalEulerAngles({0, 0, 0});
  }
  // The circle hint goes on to the next bone, after the last to the dropper's place (this bone's nextHintAt).
  const auto next = fieldPlace(nextHintAt);
  if (sv.bone3Surgery) {
    imageOn(w, "ToolHint2", this);
    eng::Object& circle = w.need("circleHint3", this);
    if (eng::Image* img = imageOf(circle)) img->setSprite("point1");
    imageOn(circle);
    if (next) circle.setAnchoredPosition(next->xy());
    setTag(w, "dropperTray", kUntagged, this);
  } else if (sv.bone2Surgery) {
    setTag(w, "Tool1clamp", kUntagged, this);
    eng::Object& circle = w.need("circleHint3", this);
    imageOn(circle);
    if (next) circle.setAnchoredPosition(next->xy());
    imageOn(w, "ToolHint2", this);
  } else if (sv.bone1Surgery) {
    setTag(w, "Tool1clamp", kUntagged, this);
    eng::Object& circle = w.need("circleHint3", this);
    imageOn(circle);
    if (next) circle.setAnchoredPosition(next->xy());
    imageOn(w, "ToolHint2", this);
  }
}

void CollisionCheck::dropperContact(eng::Object& dropper) {
  if (object().name() != "dropperCollide" || !hasTrigger(object())) return;
  removeTrigger(object());
  setTag(world(), "dropperTray", kNotMove, this);
  if (const auto at = fieldPlace(layAt)) dropper.setAnchoredPosition(at->xy());  // over the wound
  StaticVariables::of(world()).dropperCollide = true;
  imageOff(world(), "ToolHint2", this);
  imageOff(world(), "circleHint3", this);
}

}  // namespace game
