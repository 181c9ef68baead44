// Sequences of the surgery screen's reaction component that the scene starts by name: the diagnostic
// machines with their counting displays, the cream squeeze, the tray change, tool returns and the bandage.
#include <string>

#include "engine/core/world.h"
#include "engine/tween/code_tween.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/common/scene_helpers.h"
#include "game/common/tween_helpers.h"
#include "game/treatment/collision_check.h"

namespace game {

namespace {

// The readings at which the counts stop.
constexpr int kUpperBpEnd = 120;
constexpr int kSugarEnd = 88;

// The machines and tools slide back over 1 s, in their parent's space.
void slideTo(eng::World& w, eng::Object& o, eng::Vec3 target, float delay) {
  if (w.isStandIn(o)) return;
  eng::TweenOptions opts;
  opts.delay = delay;
  opts.local = true;
  eng::moveTo(o, target, 1, opts);
}

void showNumber(eng::World& w, std::string_view label, int value, const eng::Component* asker) {
  if (auto* text = w.need(label, asker).get<eng::Text>()) text->setText(std::to_string(value));
}

}  // namespace

eng::Routine CollisionCheck::ScarGameAnimations(eng::Ref obj) {
  co_await eng::seconds(0.5f);
  eng::World& w = world();
  const eng::Object* o = obj.get();
  const std::string name = o ? o->name() : std::string();
  if (name == "bpMove") {
    eng::Object& machine = w.need("bpMachine", this);
    imageOn(machine);
    enableTween<eng::TweenPosition>(machine);
    startRoutine("StartBpAnimation");
  } else if (name == "sethMove") {
    eng::Object& machine = w.need("sethMachine", this);
    imageOn(machine);
    enableTween<eng::TweenPosition>(machine);
    startRoutine("StopSethAnimation", obj);
  } else if (name == "sugarMove") {
    enableTween<eng::TweenRotation>(w, "sugarMove", this);
    startRoutine("SugarMachinePos");
  }
}

eng::Routine CollisionCheck::StartBpAnimation() {
  co_await eng::seconds(1);
  invokeRepeating("bpTextAnimation", 0.1f, 0.1f);
}

// One step of the pressure count. The count ends once the upper reading reaches 120; a sequence started
// again on the same instance (readings already there) therefore ends after its first step instead of
// counting on for ever.
void CollisionCheck::bpTextAnimation() {
  ++upperBp;
  ++lowerBp;
  showNumber(world(), "upper", upperBp, this);
  showNumber(world(), "lower", lowerBp, this);
  if (upperBp < kUpperBpEnd) return;
  cancelInvoke("bpTextAnimation");
  destroyTween<eng::TweenPosition>(world(), "bpMachine", this);
  startRoutine("BpMachineBack", world().find("bpMachine"));
}

eng::Routine CollisionCheck::BpMachineBack(eng::Ref obj) {
  co_await eng::seconds(1);
  if (eng::Object* machine = obj.get()) slideTo(world(), *machine, {616, -112, 0}, 0.1f);
  stopMoveWith("bpCheckTray");
}

eng::Routine CollisionCheck::StopSethAnimation(eng::Ref obj) {
  enableTween<eng::TweenScale>(world(), "heart", this);  // the heart beats
  co_await eng::seconds(5);
  eng::World& w = world();
  eng::Object& machine = w.need("sethMachine", this);
  destroyTween<eng::TweenPosition>(machine);
  slideTo(w, machine, {-614, -142, 0}, 0.1f);
  if (eng::Object* o = obj.get()) imageOff(*o);
  imageOn(w, "sethTray", this);
  stopMoveWith("sethTray");
}

eng::Routine CollisionCheck::SugarMachinePos() {
  co_await eng::seconds(1);
  enableTween<eng::TweenPosition>(world(), "sugarMachine", this);
  startRoutine("StartSugarAnimation");
}

eng::Routine CollisionCheck::StartSugarAnimation() {
  co_await eng::seconds(1);
  invokeRepeating("sugarTextAnimation", 0.1f, 0.1f);
}

// One step of the sugar count; ends once the reading reaches 88 (see bpTextAnimation).
void CollisionCheck::sugarTextAnimation() {
  ++sugarChk;
  showNumber(world(), "sugarReading", sugarChk, this);
  if (sugarChk < kSugarEnd) return;
  cancelInvoke("sugarTextAnimation");
  destroyTween<eng::TweenPosition>(world(), "sugarMachine", this);
  startRoutine("sugarMachineBack", world().find("sugarMachine"));
}

eng::Routine CollisionCheck::sugarMachineBack(eng::Ref obj) {
  co_await eng::seconds(1);
  if (eng::Object* machine = obj.get()) slideTo(world(), *machine, {613, -91, 0}, 0.1f);
  stopMoveWith("sugarTray");
}

void CollisionCheck::CreamAnimation(eng::Ref obj1, eng::Ref obj2) {
  eng::Object* tube = obj1.get();
  if (tube) enableTween<eng::TweenPosition>(*tube);
  if (eng::Object* cream = obj2.get()) imageOn(*cream);
  startRoutine("HideSqueezeAnim", tube);
}

eng::Routine CollisionCheck::CreamAnimationFromScene(eng::Ref obj) {
  eng::Object* tube = obj.get();
  CreamAnimation(obj, tube ? eng::Ref(tube->child(0)) : eng::Ref());
  co_return;
}

eng::Routine CollisionCheck::HideSqueezeAnim(eng::Ref obj) {
  co_await eng::seconds(0.5f);
  if (eng::Object* o = obj.get()) disableTween<eng::TweenPosition>(*o);
  startRoutine("StopMove", obj);
}

eng::Routine CollisionCheck::MoveOutTray() {
  co_await eng::seconds(2);
  enableTween<eng::TweenPosition>(world(), "tray", this);  // slides out
  startRoutine("ChangeTrayItems");
}

eng::Routine CollisionCheck::ChangeTrayItems() {
  co_await eng::seconds(0.6f);
  eng::World& w = world();
  imageOff(w, "trayTweezerKeel", this);
  imageOff(w, "trayOitment", this);
  imageOff(w, "trayTweezerPatta", this);
  imageOn(w, "trayTissue", this);
  imageOn(w, "trayBloodBud", this);
  imageOn(w, "needle", this);
  if (auto* slide = w.need("tray", this).get<eng::TweenPosition>()) slide->playReverse();  // slides back in
  placeHint(w, "ToolHint", {-151, -281, 0}, {-151, -281, 0}, {-151, -302, 0}, this);
}

eng::Routine CollisionCheck::MoveBackTweezerGp2(eng::Ref /*obj*/) {
  co_await eng::seconds(0.5f);
  eng::World& w = world();
  setTag(w, "trayLaser", kUntagged, this);
  imageOff(w, "moveTweezer", this);
  imageOn(w, "trayTweezer", this);
  placeHint(w, "ToolHint", {228, -281, 0}, {228, -281, 0}, {228, -239, 0}, this);
}

eng::Routine CollisionCheck::MoveBackLaserGp2(eng::Ref /*obj*/) {
  co_await eng::seconds(0.5f);
  imageOff(world(), "moveLaser", this);
  imageOn(world(), "trayLaser", this);
  // A scene change could follow here; the game has none ("ReplaceScene"), so the sequence ends.
}

eng::Routine CollisionCheck::BandagAnimation(eng::Ref obj) {
  co_await eng::seconds(0.5f);
  if (eng::Object* o = obj.get()) enableTween<eng::TweenPosition>(*o);
  enableTween<eng::TweenScale>(world(), "bandageApply", this);
  startRoutine("MoveBack", obj);
}

eng::Routine CollisionCheck::MoveBack(eng::Ref obj) {
  const eng::Object* o = obj.get();
  const std::string name = o ? o->name() : std::string();
  if (name == "needle") {
    co_await eng::seconds(0.5f);
    if (eng::Object* needle = obj.get()) slideTo(world(), *needle, {-151, -693, 0}, 0);
    startRoutine("EnableBandage", obj);
  } else if (name == "bandage") {
    co_await eng::seconds(1);
    if (eng::Object* bandage = obj.get()) slideTo(world(), *bandage, {127, -401, 0}, 0);
    // A scene change could follow here; the game has none ("ReplaceScene"), so the sequence ends.
  }
}

eng::Routine CollisionCheck::EnableBandage(eng::Ref obj) {
  co_await eng::seconds(0.8f);
  placeHint(world(), "ToolHint", {133, -246, 0}, {133, -246, 0}, {133, -196, 0}, this);
  if (eng::Object* o = obj.get()) o->setTag(kNotMove);
  setTag(world(), "bandage", kUntagged, this);
}

eng::Routine CollisionCheck::EnableToolHints(eng::Ref obj) {
  co_await eng::seconds(1.1f);
  if (eng::Object* o = obj.get()) imageOn(*o);
}

eng::Routine CollisionCheck::HideParticles1(eng::Ref /*obj*/) { co_await eng::seconds(1); }
eng::Routine CollisionCheck::HideParticles2(eng::Ref /*obj*/) { co_await eng::seconds(1); }
eng::Routine CollisionCheck::HideParticles3(eng::Ref /*obj*/) { co_await eng::seconds(1); }
eng::Routine CollisionCheck::HideParticles4(eng::Ref /*obj*/) { co_await eng::seconds(1); }
eng::Routine CollisionCheck::HideParticles5(eng::Ref /*obj*/) { co_await eng::seconds(1); }
eng::Routine CollisionCheck::HideParticles6(eng::Ref /*obj*/) { co_await eng::seconds(1); }

}  // namespace game
