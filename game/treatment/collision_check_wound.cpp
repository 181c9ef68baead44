// The wound steps of the surgery screen: ointment, knife, the two scissor halves, camera, stitches.
#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/tween/code_tween.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/audio/sound_effect_play.h"
#include "game/common/scene_helpers.h"
#include "game/common/tween_helpers.h"
#include "game/state/static_variables.h"
#include "game/treatment/collision_check.h"

namespace game {

namespace {

using SV = StaticVariables;

// Options for a tween that waits `delay` seconds and then works in the parent's space, so its
// target is given in the same units as the tool's local place.
eng::TweenOptions localAfter(float delay) {
  eng::TweenOptions o;
  o.delay = delay;
  o.local = true;
  return o;
}

// The object's position tween, given a new one when it has none.
eng::TweenPosition* positionTween(eng::Object& o) {
  if (auto* t = o.get<eng::TweenPosition>()) return t;
  return addTween<eng::TweenPosition>(o);
}

// Disables the position tween, sets its path and delay, enables it again.
void replayPositionTween(eng::Object& o, eng::Vec3 from, eng::Vec3 to, float delay) {
  eng::TweenPosition* t = positionTween(o);
  if (!t) return;
  t->setEnabled(false);
  t->from = from;
  t->to = to;
  t->setEnabled(true);
  t->delay = delay;
}

}  // namespace

// Each entry on the ointment target adds 0.05 to the shared opacity: 0.40 becomes 0.45, is shown,
// and the method returns. Only when the sum reaches 1.0 does the rest run, which locks the cotton,
// sends it back and starts the routine that unlocks the knife.
void CollisionCheck::cottonContact(eng::Object& cotton) {
  StaticVariables& sv = StaticVariables::of(world());
  // The first touch of the cotton, on any target, reveals the ointment layer, fully transparent.
  eng::Object& oitment = world().need("oitment", this);
  eng::Image* layer = imageOf(oitment);
  // The enabled test limits the reset to one time. Without it, a later touch on another target
  // would set the layer back to transparent while oitmentOpacity kept its value.
  if (layer && !layer->enabled()) {
    layer->fadeAlpha(0, 0, false);
    layer->setEnabled(true);
  }
  if (object().name() != "oitment" || sv.oitmentBool) return;

  // The rub sound starts only while the source is silent, so quick repeated touches don't restart
  // it.
  if (eng::AudioSource* src = effectsSource(); !src || !src->isPlaying()) {
    if (src) src->stop();
    playEffect(Sfx::CottonRub, 0);
  }
  sv.oitmentOpacity += 0.05f;
  if (layer) layer->fadeAlpha(sv.oitmentOpacity, 0, false);
  if (sv.oitmentOpacity < 1.0f) return;

  imageOff(world(), "AppliedHint", this);
  sv.oitmentBool = true;
  setTag(world(), "trayCotton", kNotMove, this);
  eng::moveTo(cotton, {-252, -439, 0}, 1, localAfter(0.1f));
  eng::Object& hand = world().need("pointHand", this);
  imageOff(hand);
  disableTween<eng::TweenPosition>(hand);
  // StopMove chooses its step by the object's name and by oitmentBool, so the flag must be set by
  // the time its one-second wait ends. The cotton's slide takes until 1.1 s (0.1 s delay plus 1
  // s), so the knife is unlocked just before the cotton is home.
  startRoutine("StopMove", &cotton);
}

void CollisionCheck::knifeContact(eng::Object& knife) {
  StaticVariables& sv = StaticVariables::of(world());
  if (object().name() != "knifeCollider" || sv.knifeBool) return;
  sv.knifeBool = true;
  setTag(world(), "trayKnife", kNotMove, this);
  if (const auto at = fieldPlace(layAt)) knife.setLocalPosition(*at);  // the start of the cut; dragging down now cuts
}

// The half "scissor2" is laid first and sets scissor1Bool; the half "scissor1" sets scissor2Bool.
void CollisionCheck::scissor2Contact(eng::Object& /*half*/) {
  StaticVariables& sv = StaticVariables::of(world());
  if (object().name() != "scissor2Collider" || sv.scissor1Bool) return;
  imageOff(world(), "AppliedHint", this);
  sv.scissor1Bool = true;
  playEffect(Sfx::Stitch, 0);
  placeSceneHint(world(), "ToolHint", hintAt, hintFrom, hintTo, this);  // over the second half
  setTag(world(), "trayScissor2", kNotMove, this);
  setTag(world(), "scissor2", kNotMove, this);
  // This hands the turn to the other half, whose tray object and dragged object are both unlocked.
  // scissor1Contact does not test scissor1Bool itself.
  setTag(world(), "trayScissor1", kUntagged, this);
  setTag(world(), "scissor1", kUntagged, this);
  if (const auto at = fieldPlace(layAt)) setLocal(world(), "scissor2", *at, this);
  imageOn(world(), "trayScissor1", this);
}

void CollisionCheck::scissor1Contact(eng::Object& /*half*/) {
  StaticVariables& sv = StaticVariables::of(world());
  if (object().name() != "scissor1Collider" || sv.scissor2Bool) return;
  imageOff(world(), "AppliedHint", this);
  sv.scissor2Bool = true;
  playEffect(Sfx::Stitch, 0);
  setTag(world(), "trayScissor1", kNotMove, this);
  setTag(world(), "scissor1", kNotMove, this);
  eng::Object& scissor1 = world().need("scissor1", this);
  if (const auto at = fieldPlace(layAt)) scissor1.setLocalPosition(*at);
  // The routine gets the half looked up by name, not the object that touched the target, and
  // slides it apart from "scissor2".
  startRoutine("ScissorAnimation", &scissor1);
}

void CollisionCheck::cameraContact(eng::Object& camera) {
  StaticVariables& sv = StaticVariables::of(world());
  if (object().name() != "cameraCollider" || sv.cameraBool) return;
  playEffect(Sfx::Stitch, 0);
  imageOff(world(), "AppliedHint", this);
  sv.cameraBool = true;
  setTag(world(), "trayCamera", kNotMove, this);
  if (const auto at = fieldPlace(layAt)) camera.setLocalPosition(*at);
  startRoutine("StopMove", &camera);
}

namespace {

// The stitches in order; each target's places (layAt, sawFrom, sawTo, nextHintAt) are the scene's.
struct StitchRow {
  // `done` and `allowed` are pointers to members of StaticVariables, read as sv.*r.done, so one
  // loop can serve all four stitches.
  const char* target;
  StaticVariables::Flag done;
  StaticVariables::Flag allowed;
};

// The table is a function-local static, so its rows keep their addresses and needleContact can
// recognise the first stitch by comparing pointers.
const std::array<StitchRow, 4>& stitchRows() {
  static const std::array<StitchRow, 4> rows = {{
      {"stichCollider1", &SV::stichBool1, &SV::canStich1},
      {"stichCollider2", &SV::stichBool2, &SV::canStich2},
      {"stichCollider3", &SV::stichBool3, &SV::canStich3},
      {"stichCollider4", &SV::stichBool4, &SV::canStich4},
  }};
  return rows;
}

}  // namespace

// A stitch fits when its own target is touched, it is not done and its turn has come. The done
// flag is set at once, but the turn passes on a second later in StichingAnimationHandler. After
// stitch 1 is touched, stichBool1 blocks it and canStich2 is still false, so contacts in that
// second do nothing.
void CollisionCheck::needleContact(eng::Object& needle) {
  StaticVariables& sv = StaticVariables::of(world());
  const std::string& target = object().name();
  const StitchRow* row = nullptr;
  for (const StitchRow& r : stitchRows())
    if (target == r.target && !(sv.*r.done) && sv.*r.allowed) {
      row = &r;
      break;
    }
  if (!row) return;

  sv.*row->done = true;
  playEffect(Sfx::Stitch, 0);
  needle.setTag(kNotMove);
  if (const auto at = fieldPlace(layAt)) needle.setLocalPosition(*at);
  // The needle saws back and forth across the stitch.
  if (eng::TweenPosition* saw = positionTween(needle)) {
    saw->setEnabled(false);
    if (const auto from = fieldPlace(sawFrom)) saw->from = *from;
    if (const auto to = fieldPlace(sawTo)) saw->to = *to;
    saw->setEnabled(true);
    // At 0.5 s a pass, the handler's one-second wait leaves room for about one stroke there and
    // back.
    saw->duration = 0.5f;
    saw->style = eng::TweenBase::Style::PingPong;
  }
  eng::Object& circle = world().need("circleHint", this);
  // The later stitches hide the circle first, so it stays hidden when the target has no
  // nextHintAt. The first stitch leaves the circle as it is and hides the applied hint instead.
  if (row == &stitchRows()[0])
    imageOff(world(), "AppliedHint", this);
  else
    imageOff(circle);
  if (const auto next = fieldPlace(nextHintAt)) {
    circle.setLocalPosition(*next);
    imageOn(circle);
  }
  startRoutine("StichingAnimationHandler", &needle);
}

eng::Routine CollisionCheck::StopMove(eng::Ref gobject) {
  StaticVariables& sv = StaticVariables::of(world());
  co_await eng::seconds(1);
  eng::World& w = world();
  // The object is looked up after the wait because it may be gone by then. In that case no name
  // matches and no step runs.
  const eng::Object* o = gobject.get();
  const std::string name = o ? o->name() : std::string();
  // The flag is tested along with the name, so a StopMove started with the cotton before the
  // ointment is complete unlocks nothing.
  if (name == "trayCotton" && sv.oitmentBool) {
    placeSceneHint(w, "ToolHint", hintAt, hintFrom, hintTo, this);  // over the knife
    setTag(w, "trayKnife", kUntagged, this);
  } else if (name == "trayCamera" && sv.cameraBool) {
    // The bone view opens.
    imageOn(w, "BoneTreatmentBg", this);
    placeSceneHint(w, "ToolHint", hintAt, hintFrom, hintTo, this);  // over the needle
    if (eng::Object* screen = ThirdScreen.get()) screen->setActive(true);
    // Ailment 1 shows the leg bones and any other number shows the hand bones.
    if (eng::Object* bones = (sv.SurgeryNumber == 1 ? boneLeg : boneHand).get()) bones->setActive(true);
    if (eng::Image* cover = imageOf(w.need("Coverleg", this)))
      cover->setSprite(NumberedPath(kCoveredLeg, sv.SurgeryNumber));
  }
  if (name == "ClipMove") {
    placeHint(w, "ToolHint", {-76, -294, 0}, {-76, -319, 0}, {-76, -294, 0}, this);
    setTag(w, "bandageTray", kUntagged, this);
  }
}

// Counted from the contact, the halves and the cut start to move at 1.0 s (0.5 s wait plus 0.5 s
// delay). The cut is fully open at 2.3 s, and the camera is unlocked at 2.5 s, after the opening
// has finished.
eng::Routine CollisionCheck::ScissorAnimation(eng::Ref gObject) {
  co_await eng::seconds(0.5f);
  // The two halves move apart and the cut opens.
  const auto from = fieldPlace(openFrom), to = fieldPlace(openTo);
  if (eng::Object* half = gObject.get(); half && from && to) replayPositionTween(*half, *from, *to, 0.5f);
  eng::Object& other = world().need("scissor2", this);
  if (const auto otherFrom = fieldPlace(otherHalfFrom), otherTo = fieldPlace(otherHalfTo); otherFrom && otherTo)
    replayPositionTween(other, *otherFrom, *otherTo, 0.5f);
  eng::Object& cut = world().need("cut", this);
  if (!world().isStandIn(cut)) {
    // Only the width changes, to 2; the y and z scales are passed back as they were read.
    const eng::Vec3 s = cut.localScale();
    eng::TweenOptions opts;
    opts.delay = 0.5f;
    eng::scaleTo(cut, {2, s.y, s.z}, 1.3f, opts);
  }
  invoke("EnableCameraTag", 2);
}

// Runs on the scissor target that started the animation, so the hint places are that target's own.
void CollisionCheck::EnableCameraTag() {
  setTag(world(), "trayCamera", kUntagged, this);
  placeSceneHint(world(), "ToolHint", hintAt, hintFrom, hintTo, this);  // over the camera
}

eng::Routine CollisionCheck::StichingAnimationHandler(eng::Ref gObject) {
  StaticVariables& sv = StaticVariables::of(world());
  co_await eng::seconds(1);
  eng::World& w = world();
  eng::Object* needle = gObject.get();
  if (needle) {
    disableTween<eng::TweenPosition>(*needle);
    needle->setTag(kUntagged);
  }
  // The branches must stay an else-if chain. Each one sets the flag that the next one tests, so
  // separate ifs would run through all the stitches in a single call.
  if (sv.canStich1) {
    sv.canStich1 = false;
    sv.canStich2 = true;
    imageOff(w, "cut", this);
    imageOn(w, "Stich1", this);
  } else if (sv.canStich2) {
    sv.canStich2 = false;
    sv.canStich3 = true;
    imageOff(w, "Stich1", this);
    imageOn(w, "Stich2", this);
  } else if (sv.canStich3) {
    sv.canStich3 = false;
    sv.canStich4 = true;
    imageOff(w, "Stich2", this);
    imageOn(w, "Stich3", this);
  } else if (sv.canStich4) {
    sv.canStich4 = false;
    imageOff(w, "Stich3", this);
    imageOn(w, "Stich4", this);
    if (needle) needle->setAnchoredPosition({0, -693});
    imageOn(w, "NextGameplay2", this);
    // The needle was unlocked above for a next stitch; after the fourth there is none, so it is
    // locked again.
    if (needle) needle->setTag(kNotMove);
  }
}

}  // namespace game
