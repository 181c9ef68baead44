#include "game/treatment/collision_detect.h"

#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_trigger.h"
#include "engine/tween/code_tween.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/my_ads_controller.h"
#include "game/analytics/events.h"
#include "game/audio/sound_effect_play.h"
#include "game/common/scene_helpers.h"
#include "game/common/tween_helpers.h"
#include "game/screens/character_anim_in_gameplay.h"
#include "game/state/static_variables.h"

namespace game {

namespace {

using eng::Vec2;
using eng::Vec3;
using SV = StaticVariables;
using D = collisionDetect;

constexpr std::string_view kHandFrames = "5- Gameplay 2/character_2/left/";  // the hand pressing the patient

// The blood-pressure count stops here.
constexpr int kBpReading = 78;

void destroyTrigger(eng::Object& o) {
  if (auto* t = o.get<eng::BoxTrigger>()) o.world().destroy(*t);
}

void enableTrigger(eng::Object& o, bool on) {
  if (auto* t = o.get<eng::BoxTrigger>()) t->setEnabled(on);
}

// A place set in the scene: [x, y] moves the object's anchored place, [x, y, z] its depth too.
void placeAt(eng::Object& o, const std::vector<float>& v) {
  if (v.size() >= 3)
    o.setAnchoredPosition3D({v[0], v[1], v[2]});
  else if (v.size() == 2)
    o.setAnchoredPosition({v[0], v[1]});
}

void childImage(eng::Object& parent, std::size_t i, bool on) {
  if (eng::Object* c = parent.child(i)) setImage(*c, on);
}

// A new position tween with the tween defaults apart from its path and duration; it plays at once.
void sendAway(eng::Object& o, Vec3 from, Vec3 to, float duration) {
  if (auto* t = addTween<eng::TweenPosition>(o)) {
    t->from = from;
    t->to = to;
    t->duration = duration;
  }
}

// One settling move of the thermometer bar: its scale tween, finished by now, rewound and played again
// along a new path.
void settleBar(eng::Object& bar, Vec3 from, Vec3 to) {
  auto* t = bar.get<eng::TweenScale>();
  if (!t) return;
  t->from = from;
  t->to = to;
  t->duration = 0.2f;
  t->resetToBeginning();
  t->setEnabled(true);
}

}  // namespace

const eng::ComponentInfo& collisionDetect::typeInfo() {
  static const eng::ComponentInfo info =
      eng::Declare<collisionDetect>("collisionDetect")
          .field("particlesEmit", &D::particlesEmit)
          .field("BpValue", &D::BpValue)
          .field("thermometerAt", &D::thermometerAt)
          .field("cuffAt", &D::cuffAt)
          .field("lampAt", &D::lampAt)
          .field("injectionAt", &D::injectionAt)
          .field("pointHandAt", &D::pointHandAt)
          .field("clipAt", &D::clipAt)
          .field("starsAt", &D::starsAt)
          .field("hintAt", &D::hintAt)
          .field("hintFrom", &D::hintFrom)
          .field("hintTo", &D::hintTo)
          .routine("scaleTemperatureBar", &D::scaleTemperatureBar)
          .routine("StopMove", &D::StopMove)
          .routine("HandPressCharacterAnim", &D::HandPressCharacterAnim)
          .routine("SthethAnimation", &D::SthethAnimation)
          .call("thermometerGo", &D::thermometerGo)
          .call("BpAnimation", &D::BpAnimation)
          .call("bpTextAnimation", &D::bpTextAnimation)
          .call("AddCall", &D::AddCall)
          .handler("SyrupAnimComplete", &D::SyrupAnimComplete)
          .handler("removeTween", &D::removeTween)
          .handler("stopHandAnimation", &D::stopHandAnimation)
          // Names the steps look up, by the target area that runs them. The dressing screen's face is
          // "Character" + the patient number and is not listed.
          .needs({"SoundEffects"})
          .needsWhen("TemperatueColl", {"TemperatureBtn", "thermometerBack", "thermometerBar", "Face", "pointHand",
                                        "EmptyBtn", "Tick1", "StarParticles", "ThermometerCard", "BpBtn"})
          .needsWhen("HandColl", {"BpBtn", "BpTool", "BPText", "pointHand", "StarParticles", "EmptyBtn", "Tick2",
                                  "XrayBtn", "InjectionBtn", "NextGameplay1"})
          .needsWhen("LegColl", {"pointHand", "InjectionBtn", "NextGameplay1"})
          .needsWhen("collider1", {"hint", "yellowMedicine", "Cotton", "CottonBtn", "InjectionBtn", "StarParticles",
                                   "Tick2", "EmptyBtn"})
          .needsWhen("legColl", {"legClip", "AppliedHint", "legBandage", "StarParticles", "ToolHint"})
          .needsWhen("HandCollider", {"legClip", "AppliedHint2", "HandBandage", "StarParticles", "ToolHint"})
          .build();
  return info;
}

void collisionDetect::start() {
  eng::Object& sfx = world().need("SoundEffects", this);
  if (!world().isStandIn(sfx)) soundEffects_ = sfx.ref();
  MSState = sfx.get<SoundEffectPlay>();
}

SoundEffectPlay* collisionDetect::effects() {
  eng::Object* o = soundEffects_.get();
  MSState = o ? o->get<SoundEffectPlay>() : nullptr;
  return MSState;
}

void collisionDetect::playEffect(Sfx effect, float delay) {
  if (SoundEffectPlay* fx = effects()) fx->audioClipSound(effect, delay);
}

CharacterAnimInGameplay* collisionDetect::headAnimation() const {
  return world().findComponent<CharacterAnimInGameplay>();
}

void collisionDetect::pointHandPath(Vec3 from, Vec3 to) {
  eng::Object& hand = world().need("pointHand", this);
  imageOff(hand);
  disableTween<eng::TweenPosition>(hand);
  setPositionTweenPath(hand, from, to);
  enableTween<eng::TweenPosition>(hand);
}

// The faces come from the first ailment's folder for both ailments.
NumberedPath collisionDetect::facePath(std::string_view suffix) const {
  StaticVariables& sv = StaticVariables::of(world());
  const NumberedPath folder("Pelu_UI/5-GamePlay_3/Surgery1/character_", sv.CharacterSelect, "/char_");
  return NumberedPath(folder, sv.CharacterSelect, suffix);
}

void collisionDetect::faceSprite(std::string_view suffix) {
  if (eng::Image* img = imageOf(world().need(NumberedPath("Character", StaticVariables::of(world()).CharacterSelect), this)))
    img->setSprite(facePath(suffix));
}

void collisionDetect::onTriggerEnter(eng::Object& other) {
  const std::string& tool = other.name();
  const std::string& self = object().name();
  if (tool == "ThermometerCard" && self == "TemperatueColl")
    thermometerContact(other);
  else if (tool == "BpTool" && self == "HandColl")
    bpContact(other);
  else if (tool == "TopLightOff" && self == "HandColl")
    lightContact(other);
  else if (tool == "TopLightOff" && self == "LegColl")
    lightContact(other);
  else if (tool == "Cotton" && self == "collider1")
    cottonContact();
  else if (tool == "InjectionObj" && (self == "HandColl" || self == "LegColl"))
    injectionContact(other);
  else if (tool == "ClipMove1" && self == "legColl")
    clipOnLeg(other);
  else if (tool == "bandageMove" && self == "legColl")
    bandageOnLeg(other);
  else if (tool == "ClipMove2" && self == "HandCollider")
    clipOnHand(other);
  else if (tool == "bandageMove" && self == "HandCollider")
    bandageOnHand(other);
}

// ---- Thermometer ----------------------------------------------------------------------------------

void collisionDetect::thermometerContact(eng::Object& card) {
  eng::World& w = world();
  setTag(w, "TemperatureBtn", kNotMove, this);
  playEffect(Sfx::Thermometer, 1.5f);
  placeAt(card, thermometerAt);  // in the mouth
  enableTween<eng::TweenPosition>(w, "thermometerBack", this);
  startRoutine("scaleTemperatureBar");
  StaticVariables::of(world()).ToolAttach = true;  // the head holds still while the thermometer is in
  if (CharacterAnimInGameplay* head = headAnimation()) head->StopHeadAnim();
  eng::Object& face = w.need("Face", this);
  face.setLocalEulerAngles({0, 0, 0});
  pointHandPath({-149, 43, 0}, {181, 75, 0});
  destroyTween<eng::TweenRotation>(face);
}

eng::Routine collisionDetect::scaleTemperatureBar() {
  co_await eng::seconds(1);
  enableTween<eng::TweenScale>(world(), "thermometerBar", this);
  co_await eng::seconds(4);
  settleBar(world().need("thermometerBar", this), {1, 0.7f, 0}, {1, 0.68f, 0});
  co_await eng::seconds(0.3f);
  settleBar(world().need("thermometerBar", this), {1, 0.66f, 0}, {1, 0.7f, 0});
  co_await eng::seconds(0.3f);
  invoke("thermometerGo", 2);
}

void collisionDetect::thermometerGo() {
  eng::World& w = world();
  if (auto* back = w.need("thermometerBack", this).get<eng::TweenPosition>()) back->playReverse();
  imageOff(w, "EmptyBtn", this);
  imageOn(w, "Tick1", this);
  playStars(w, {16, 346}, this);
  imageOff(w, "ThermometerCard", this);
  StaticVariables::of(world()).ToolAttach = false;
  if (CharacterAnimInGameplay* head = headAnimation()) head->StartHeadAnim();
  setTag(w, "BpBtn", kUntagged, this);
}

// ---- Blood pressure -------------------------------------------------------------------------------

void collisionDetect::bpContact(eng::Object& cuff) {
  eng::World& w = world();
  playEffect(Sfx::HeartBeat, 0);
  setTag(w, "BpBtn", kNotMove, this);
  destroyTrigger(cuff);  // it cannot trigger again
  placeAt(cuff, cuffAt);  // round the upper arm
  invokeRepeating("BpAnimation", 0.5f, 0.2f);
  invokeRepeating("bpTextAnimation", 0.1f, 0.1f);
  Vec2 handEnd{181, 75};
  if (StaticVariables::of(world()).SurgeryNumber == 1) {
    // The leg ailment: the injection and the lamp go onto the leg from now on.
    enableTrigger(object(), false);
    enableTrigger(w.need("LegColl", this), true);
    handEnd = {40, -217};
  }
  pointHandPath({-147, -345, 0}, {handEnd.x, handEnd.y, 0});
}

void collisionDetect::BpAnimation() {
  eng::World& w = world();
  eng::Object& cuff = w.need("BpTool", this);
  if (imageIsOn(cuff)) {
    imageOff(cuff);
    childImage(cuff, 0, true);
    if (auto* text = w.need("BPText", this).get<eng::Text>()) text->setEnabled(true);
  } else {
    imageOn(cuff);
    childImage(cuff, 0, false);
  }
}

void collisionDetect::bpTextAnimation() {
  eng::World& w = world();
  BpValue += 1;
  if (auto* text = w.need("BPText", this).get<eng::Text>()) text->setText(std::to_string(BpValue));
  // At the reading (or past it, should the scene start the count higher) the count ends.
  if (BpValue < kBpReading) return;
  cancelInvoke("BpAnimation");
  cancelInvoke("bpTextAnimation");
  eng::Object& cuff = w.need("BpTool", this);
  imageOff(cuff);
  childImage(cuff, 0, false);
  if (eng::Object* label = cuff.child(1))
    if (auto* text = label->get<eng::Text>()) text->setEnabled(false);
  playStars(w, {111, 90}, this);
  imageOff(w, "EmptyBtn", this);
  imageOn(w, "Tick2", this);
  setTag(w, "XrayBtn", kUntagged, this);
}

// ---- Lamp, cotton, injection ----------------------------------------------------------------------

void collisionDetect::lightContact(eng::Object& lamp) {
  eng::World& w = world();
  playEffect(Sfx::Light, 0);
  destroyTrigger(lamp);
  lamp.setTag(kNotMove);
  eng::Object& hand = w.need("pointHand", this);
  imageOff(hand);
  disableTween<eng::TweenPosition>(hand);
  imageOff(lamp);
  childImage(lamp, 0, true);  // the lit lamp
  placeAt(lamp, lampAt);
  imageOn(w, "NextGameplay1", this);
}

void collisionDetect::cottonContact() {
  StaticVariables& sv = StaticVariables::of(world());
  eng::World& w = world();
  imageOff(w, "hint", this);
  eng::Image* medicine = imageOf(w.need("yellowMedicine", this));
  if (medicine && !medicine->enabled()) {
    medicine->fadeAlpha(0, 0, true);
    medicine->setEnabled(true);
  }
  sv.YellowMedicineAlpha += 0.1f;
  if (medicine) medicine->fadeAlpha(sv.YellowMedicineAlpha, 0, true);
  // Ten entries: 0.1 added ten times is just above 1.
  if (!(sv.YellowMedicineAlpha > 1.0f)) return;
  if (eng::Object& cotton = w.need("Cotton", this); !w.isStandIn(cotton)) w.destroy(cotton);
  setTag(w, "CottonBtn", kNotMove, this);
  setTag(w, "InjectionBtn", kUntagged, this);
  playStars(w, this);
  imageOff(w, "hint", this);
  imageOn(w, "Tick2", this);
  imageOff(w, "EmptyBtn", this);
}

void collisionDetect::injectionContact(eng::Object& injection) {
  eng::World& w = world();
  playEffect(Sfx::Injection, 0);
  setTag(w, "InjectionBtn", kNotMove, this);
  eng::Object& hand = w.need("pointHand", this);
  disableTween<eng::TweenPosition>(hand);
  placeAt(hand, pointHandAt);
  hand.setLocalEulerAngles({0, 0, 150});
  if (auto* turn = hand.get<eng::TweenRotation>()) turn->playForward();
  placeAt(injection, injectionAt);
  eng::rotateTo(injection, 320, 1);  // the defaults: no delay, exponential ease-out, world rotation
  StaticVariables::of(world()).InjectionFillingReady = true;  // the plunger can be pushed now
}

// ---- Dressing ------------------------------------------------------------------------------------

void collisionDetect::clipOnLeg(eng::Object& clip) {
  eng::World& w = world();
  setTag(w, "legClip", kNotMove, this);
  destroyTrigger(clip);
  placeAt(clip, clipAt);
  imageOff(w, "AppliedHint", this);
  startRoutine("StopMove", &clip);
  playStars(w, this);
  faceSprite("_smile");
  invoke("AddCall", 2);
  if (eng::Object* fx = particlesEmit.get()) fx->setActive(true);
}

void collisionDetect::bandageOnLeg(eng::Object& bandage) {
  eng::World& w = world();
  playEffect(Sfx::Snap, 0);
  bandage.setTag(kNotMove);
  enableTrigger(bandage, false);
  imageOff(bandage);
  imageOn(w, "legBandage", this);
  startRoutine("StopMove", &bandage);
  playStars(w, this);
  faceSprite("_sad");
  imageOff(w, "AppliedHint", this);
}

void collisionDetect::clipOnHand(eng::Object& clip) {
  eng::World& w = world();
  playEffect(Sfx::Bandage, 0);
  destroyTrigger(clip);
  setTag(w, "legClip", kNotMove, this);
  placeAt(clip, clipAt);
  imageOff(w, "AppliedHint2", this);
  startRoutine("StopMove", &clip);
  playStars(w, this);
  faceSprite("_smile");
  if (eng::Object* fx = particlesEmit.get()) fx->setActive(true);
  invoke("AddCall", 2);
}

void collisionDetect::bandageOnHand(eng::Object& bandage) {
  eng::World& w = world();
  playEffect(Sfx::Snap, 0);
  bandage.setTag(kNotMove);
  enableTrigger(bandage, false);
  imageOff(bandage);
  imageOn(w, "HandBandage", this);
  startRoutine("StopMove", &bandage);
  if (starsAt.size() >= 2)
    playStars(w, {starsAt[0], starsAt[1]}, this);
  else
    playStars(w, this);
  faceSprite("_sad");
  imageOff(w, "AppliedHint2", this);
}

eng::Routine collisionDetect::StopMove(eng::Ref gobject) {
  co_await eng::seconds(0.5f);
  const eng::Object* o = gobject.get();
  if (!o || o->name() != "bandageMove") co_return;  // a clip: nothing follows here
  placeSceneHint(world(), "ToolHint", hintAt, hintFrom, hintTo, this);  // over the clip
  setTag(world(), "legClip", kUntagged, this);  // the clip is next
  faceSprite("_normal");
}

void collisionDetect::AddCall() {
  if (My_AdsController* ads = My_AdsController::Instance(world())) ads->ON_SUCCESS();
  logEvent(world(), levelEvent(world(), events::kLevelCompleted));
}

// ---- For scene events ------------------------------------------------------------------------------

void collisionDetect::SyrupAnimComplete() {
  eng::World& w = world();
  sendAway(w.need("Spoon", this), {194, 197, 0}, {600, 197, 0}, 0.5f);
  playStars(w, {107, 217}, this);
  StaticVariables::of(world()).ToolAttach = false;
  w.sendMessage(w.need("GameManagerObject", this), "SmileAnimationStart");
  imageOff(w, "EmptyBtn", this);
  imageOn(w, "Tick3", this);
  setTag(w, "pacifierBtn", kUntagged, this);
}

void collisionDetect::removeTween() {
  eng::World& w = world();
  destroyTween<eng::TweenScale>(w, "BowlSpoonCereal", this);
  eng::Object& spoon = w.need("BowlSpoon", this);
  anchored(spoon, {67, -401});
  spoon.setTag(kUntagged);
  imageOn(spoon);
  childImage(spoon, 0, false);
  childImage(spoon, 1, false);
  if (eng::Object* c = spoon.child(1)) c->setLocalScale({0.49f, 0.49f, 0});
}

void collisionDetect::stopHandAnimation() {
  if (eng::Object& hand = world().need("Hand", this); !world().isStandIn(hand)) world().destroy(hand);
}

eng::Routine collisionDetect::HandPressCharacterAnim(eng::Ref gobject) {
  co_await eng::seconds(0.05f);
  for (int frame = 1; frame <= 12; ++frame) {
    if (eng::Object* o = gobject.get())
      if (eng::Image* img = imageOf(*o)) img->setSprite(NumberedPath(kHandFrames, frame));
    if (frame < 12) co_await eng::seconds(0.05f);
  }
  setTag(world(), "CottonBtn", kUntagged, this);
}

eng::Routine collisionDetect::SthethAnimation() {
  co_await eng::seconds(0.5f);
  {
    eng::Object& machine = world().need("SthethoscopeMachine", this);
    if (eng::Object* head = machine.child(0)) enableTween<eng::TweenScale>(*head);
    destroyTween<eng::TweenPosition>(machine);
  }
  co_await eng::seconds(3);
  cancelInvoke("SthehAnimRepeat");
  cancelInvoke("HeartAnim");
  StaticVariables::of(world()).ToolAttach = false;
  co_await eng::seconds(0.5f);
  eng::World& w = world();
  sendAway(w.need("SthethoscopeMachine", this), {0, -279, 0}, {600, -279, 0}, 0.5f);
  imageOff(w, "BpTool", this);
  playStars(w, {111, 90}, this);
  imageOff(w, "EmptyBtn", this);
  imageOn(w, "Tick2", this);
  setTag(w, "XrayBtn", kUntagged, this);
}

void registerCheckup(eng::World& world) { world.registerKind(collisionDetect::typeInfo()); }

}  // namespace game
