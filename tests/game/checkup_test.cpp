// The check-up and dressing reactions of collisionDetect, on small worlds built here with the objects each
// step needs: the readings and their timings, the ailment's target areas, the face sprites and the
// completed treatment's ad and analytics event.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "engine/audio/particles.h"
#include "engine/physics/box_trigger.h"
#include "engine/ui/text.h"
#include "game/analytics/events.h"
#include "game/common/scene_helpers.h"
#include "game/screens/character_anim_in_gameplay.h"
#include "game/screens/selection_scipt.h"
#include "game/treatment/collision_detect.h"
#include "sound_tools_world.h"

namespace {

using eng::Object;
using eng::Vec2;
using eng::Vec3;
using game::collisionDetect;
using game::SoundEffectPlay;

// Stepping the world 1/60 s at a time turns frame counts into times: 90 frames are 1.5 s. Times
// with tenths multiply before they divide, because the arithmetic is integer: kFps * 76 / 10 is
// 4560 / 10 = 456 frames, while 76 / 10 taken first would give 7.
constexpr int kFps = 60;

// Compares axis by axis, with a difference of 0.001 or more on one axis enough to fail. It serves
// the tween ends; places that a step sets outright are compared exactly in the tests.
bool near(Vec3 a, Vec3 b) {
  return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
}

// A plain struct and not a gtest fixture, so a test can build a fresh one for each case inside a
// loop and nothing carries over from the case before. The raw pointers refer to objects created in
// g's world, so they must not be used after the Checkup is gone.
struct Checkup {
  sta::GameWorld g;
  Object* canvas;
  eng::Particles* stars;
  Checkup() {
    // The registration comes before the objects, so that the component kinds of the check-up are
    // known to the world when the tests start adding them.
    game::registerCheckup(g.w);
    g.soundEffects();
    canvas = &g.w.createObject("Canvas");
    canvas->rect().size = {1280, 720};
    stars = &g.w.createObject("StarParticles", canvas).add<eng::Particles>();
  }
  // A null parent means the canvas. The two tags used here tell the state of a button or tool: a
  // step that expects "Untagged" on the next button starts it as "NotMove", so the check proves
  // that the reaction unlocked it.
  Object& image(const std::string& name, bool on = true, const char* tag = "Untagged", Object* parent = nullptr) {
    Object& o = g.imageObject(name, parent ? parent : canvas, on);
    o.setTag(tag);
    return o;
  }
  // Returns the component and not the object, since the tests set its places and call its handler;
  // object() leads back to the owner. With areaOn false the trigger exists but is disabled, which
  // lets a test see a reaction switch it on.
  collisionDetect& target(const std::string& name, bool areaOn = true) {
    Object& o = image(name);
    o.add<eng::BoxTrigger>().setEnabled(areaOn);
    return o.add<collisionDetect>();
  }
  // A tool; only those whose trigger area matters get one (the others would touch their target at once).
  Object& tool(const std::string& name, bool area = false) {
    Object& o = image(name);
    if (area) o.add<eng::BoxTrigger>().body = true;
    return o;
  }
  // The hint hand with a running ping-pong position tween and a rotation tween at rest.
  Object& hintHand() {
    Object& hand = image("pointHand");
    auto& path = hand.add<eng::TweenPosition>();
    path.style = eng::TweenBase::Style::PingPong;
    // Starts disabled, so that finding it enabled after the injection's contact shows that the
    // reaction started it.
    hand.add<eng::TweenRotation>().setEnabled(false);
    return hand;
  }
  // Adds the tween switched off, with its ends and its duration in seconds already set. A later
  // enabled() is then proof that the reaction started it and not a leftover of the set-up.
  template <class T>
  T& tween(Object& o, Vec3 from, Vec3 to, float duration) {
    auto& t = o.add<T>();
    t.setEnabled(false);
    t.from = from;
    t.to = to;
    t.duration = duration;
    return t;
  }
  // A removed trigger and a disabled one both read as false here. Where the removal itself
  // matters, the tests compare get<BoxTrigger>() with nullptr instead.
  static bool areaOn(const Object& o) {
    const auto* t = o.get<eng::BoxTrigger>();
    return t && t->enabled();
  }
  // Besides the two ends, the tween must be running and the hand's image must be off: at the
  // moment of the check the new path is set but the hand is still hidden.
  static bool hintPath(const Object& hand, Vec3 from, Vec3 to) {
    const auto* t = hand.get<eng::TweenPosition>();
    return t && t->enabled() && near(t->from, from) && near(t->to, to) && !game::imageIsOn(hand);
  }
  // The name must exist, because the result of find is dereferenced unchecked. For an object that
  // a step may destroy, such as Cotton, the test calls find itself and compares with null.
  Object& at(const std::string& name) const { return *g.w.find(name); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) g.w.frame(1.0 / kFps);
  }
};

// ---- Thermometer ----------------------------------------------------------------------------------

TEST(Thermometer, ReadingRunsOnItsTimetable) {
  Checkup s;
  collisionDetect& area = s.target("TemperatueColl");
  area.thermometerAt = {10, 300};  // the mouth, as the scene says
  s.image("TemperatureBtn");
  Object& card = s.tool("ThermometerCard");
  auto& back = s.tween<eng::TweenPosition>(s.image("thermometerBack"), {0, 0, 0}, {0, 200, 0}, 1);
  Object& bar = s.image("thermometerBar");
  // The bar grows from 0 to 0.7 in 3 s. Started 1 s after the contact, it is full at about 4 s,
  // before the samples taken at frames 306 and 324.
  auto& barTween = s.tween<eng::TweenScale>(bar, {1, 0, 0}, {1, 0.7f, 0}, 3);
  s.image("EmptyBtn");
  s.image("Tick1", false);
  s.image("BpBtn", true, "NotMove");
  Object& hand = s.hintHand();
  Object& patient = s.g.w.createObject("Patient1", s.canvas);
  Object& face = s.image("Face", true, "Untagged", &patient);
  auto& head = s.g.w.createObject("Characters").add<game::CharacterAnimInGameplay>();
  head.character = {patient.ref()};
  s.frames(90);  // the head swings: the face carries its tilt tween
  ASSERT_NE(face.get<eng::TweenRotation>(), nullptr);
  // Takes away the sounds played so far, so that the first one found in the loop below belongs to
  // the reading.
  SoundEffectPlay::takePlayed(s.g.w);

  // The card has no trigger area, so this call is the one contact of the test. The checks down to
  // the loop run before another frame does, which means the handler itself must have made these
  // changes.
  area.onTriggerEnter(card);
  EXPECT_EQ(s.at("TemperatureBtn").tag(), "NotMove");
  EXPECT_EQ(card.anchoredPosition(), (Vec2{10, 300}));
  EXPECT_TRUE(back.enabled());
  EXPECT_TRUE(s.g.sv().ToolAttach);
  EXPECT_FALSE(head.headSwinging());
  EXPECT_EQ(face.get<eng::TweenRotation>(), nullptr);
  EXPECT_EQ(face.localEulerAngles(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(Checkup::hintPath(hand, {-149, 43, 0}, {181, 75, 0}));

  // Zero stands for "not seen yet", which is why the loop counts from 1. Each variable keeps the
  // first frame at which its condition held, so the comparisons below are exact to one frame.
  int barOnAt = 0, soundAt = 0, doneAt = 0;
  float barAt306 = 0, barAt324 = 0;
  // 480 frames are 8 s, 24 frames more than the 456 at which the reading ends, so what the end
  // sets off has time to show. Through the whole loop the face must stay upright.
  for (int f = 1; f <= 480; ++f) {
    s.frames(1);
    if (!barOnAt && barTween.enabled()) barOnAt = f;
    if (!soundAt && !SoundEffectPlay::takePlayed(s.g.w).empty()) soundAt = f;
    if (!doneAt && s.g.imageOn("Tick1")) doneAt = f;
    if (f == 306) barAt306 = bar.localScale().y;
    if (f == 324) barAt324 = bar.localScale().y;
    EXPECT_EQ(face.localEulerAngles(), (Vec3{0, 0, 0})) << f;
  }
  EXPECT_EQ(barOnAt, 60);     // 1 s
  EXPECT_EQ(soundAt, 90);     // 1.5 s
  EXPECT_EQ(doneAt, kFps * 76 / 10);  // thermometerGo, 7.6 s
  // The two settling moves run on the finished bar tween: halfway through each, the bar is between its ends.
  EXPECT_GT(barAt306, 0.681f);
  // Frame 306 is 5.1 s after the contact. The window lies around 0.69, so a bar still resting at
  // 0.7 or already down at 0.68 fails; the next pair does the same around 0.68 at 5.4 s.
  EXPECT_LT(barAt306, 0.699f);
  EXPECT_GT(barAt324, 0.665f);
  EXPECT_LT(barAt324, 0.695f);
  EXPECT_NEAR(bar.localScale().y, 0.7f, 1e-5f);

  EXPECT_FALSE(back.playingForward());
  EXPECT_FALSE(s.g.imageOn("EmptyBtn"));
  EXPECT_FALSE(s.g.imageOn("ThermometerCard"));
  EXPECT_EQ(s.at("StarParticles").anchoredPosition(), (Vec2{16, 346}));
  EXPECT_EQ(s.stars->bursts().size(), 1u);
  // ToolAttach was true after the contact and must be false again here, together with the head
  // swinging and the next button unlocked; the step hands back what it took.
  EXPECT_FALSE(s.g.sv().ToolAttach);
  EXPECT_TRUE(head.headSwinging());
  EXPECT_EQ(s.at("BpBtn").tag(), "Untagged");
}

// ---- Blood pressure -------------------------------------------------------------------------------

struct BloodPressure : Checkup {
  collisionDetect* hand;
  Object* leg;
  Object* cuff;
  Object* pointer;
  BloodPressure() {
    hand = &target("HandColl");
    hand->cuffAt = {20, 30};  // the upper arm, as the scene says
    // The leg's area starts disabled and the hand's enabled, so for ailment 1 both have to change,
    // and for ailment 2 both have to stay as they are.
    leg = &target("LegColl", false).object();
    // The cuff has a trigger area and begins on top of the hand area. A test must move it away
    // before its first frame, or run no frame at all, to keep the engine from making the contact
    // by itself.
    cuff = &tool("BpTool", true);
    // Must be created before the label: the tests reach the inflated cuff as child(0).
    image("cuffOn", false, "Untagged", cuff);
    Object& label = g.w.createObject("BPText", cuff);
    label.add<eng::Text>().setEnabled(false);
    image("BpBtn");
    image("XrayBtn", true, "NotMove");
    image("EmptyBtn");
    image("Tick2", false);
    pointer = &hintHand();
  }
  std::string reading() const { return at("BPText").get<eng::Text>()->text(); }
};

// A real contact of the cuff with the hand area; the count then runs 2, 3, ... 78 and stops there, 7.7 s
// after the contact, when the tool disappears and the x-ray is unlocked.
TEST(BloodPressure, CountsToSeventyEightAndStops) {
  BloodPressure s;
  // One frame apart and one frame together let the engine find a new contact, instead of the test
  // calling the handler.
  s.cuff->setLocalPosition({600, 0, 0});
  s.frames(1);
  s.cuff->setLocalPosition({0, 0, 0});
  s.frames(1);  // the contact
  ASSERT_EQ(s.at("BpBtn").tag(), "NotMove");
  // With its trigger area gone, the cuff cannot make the same contact again while it lies on the
  // arm.
  EXPECT_EQ(s.cuff->get<eng::BoxTrigger>(), nullptr);
  EXPECT_EQ(s.cuff->anchoredPosition(), (Vec2{20, 30}));
  EXPECT_EQ(SoundEffectPlay::takePlayed(s.g.w), (std::vector<std::string>{}));
  s.frames(1);
  EXPECT_EQ(SoundEffectPlay::takePlayed(s.g.w), (std::vector<std::string>{"heartBeat"}));

  std::vector<int> shown;
  int doneAt = 0;
  bool blinked = false;
  // Starts at 2 because frame 1 after the contact was already run for the heartbeat check; f is
  // therefore the number of frames since the contact.
  for (int f = 2; f <= 10 * kFps; ++f) {
    s.frames(1);
    const std::string text = s.reading();
    // Stores a reading when it differs from the last one stored, so a number shown for several
    // frames counts once, while a skipped or repeated number would upset the list of 77 values
    // checked below.
    if (!text.empty() && (shown.empty() || std::to_string(shown.back()) != text)) shown.push_back(std::stoi(text));
    if (f == 30) {  // 0.5 s: the first blink shows the inflated cuff and the number
      blinked = !game::imageIsOn(*s.cuff) && game::imageIsOn(*s.cuff->child(0)) &&
                s.at("BPText").get<eng::Text>()->enabled();
    }
    // The block runs once, at the frame that unlocks the x-ray. It checks the tool there because
    // the blinking must have ended with everything hidden, not merely be in a dark phase later on.
    if (!doneAt && s.at("XrayBtn").tag() == "Untagged") {
      doneAt = f;
      EXPECT_EQ(text, "78");
      EXPECT_FALSE(game::imageIsOn(*s.cuff));
      EXPECT_FALSE(game::imageIsOn(*s.cuff->child(0)));
      EXPECT_FALSE(s.at("BPText").get<eng::Text>()->enabled());
      EXPECT_TRUE(s.g.imageOn("Tick2"));
      EXPECT_FALSE(s.g.imageOn("EmptyBtn"));
      EXPECT_EQ(s.at("StarParticles").anchoredPosition(), (Vec2{111, 90}));
    }
  }
  EXPECT_TRUE(blinked);
  // 60 * 77 / 10 is frame 462. The loop goes on to 600, so the checks after it also cover 2.3 s in
  // which the count and the blinking must stay stopped.
  EXPECT_EQ(doneAt, kFps * 77 / 10);
  ASSERT_EQ(shown.size(), 77u);
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], static_cast<int>(i) + 2);
  EXPECT_EQ(s.reading(), "78");
  EXPECT_FALSE(game::imageIsOn(*s.cuff));
  EXPECT_FALSE(s.hand->isInvoking("BpAnimation"));
  EXPECT_FALSE(s.hand->isInvoking("bpTextAnimation"));
}

// The leg ailment moves the next steps to the leg; the hand ailment keeps them on the hand.
TEST(BloodPressure, AilmentDecidesTheNextTargetArea) {
  struct Case {
    int ailment;
    bool handArea, legArea;
    Vec3 hintEnd;
  };
  // No frame is run between the contact and the checks, so both areas and the hint's path have to
  // be switched by the handler itself.
  for (const Case c : {Case{1, false, true, {40, -217, 0}}, Case{2, true, false, {181, 75, 0}}}) {
    SCOPED_TRACE(c.ailment);
    BloodPressure s;
    s.g.sv().SurgeryNumber = c.ailment;
    s.hand->onTriggerEnter(*s.cuff);
    EXPECT_EQ(Checkup::areaOn(s.hand->object()), c.handArea);
    EXPECT_EQ(Checkup::areaOn(*s.leg), c.legArea);
    EXPECT_TRUE(Checkup::hintPath(*s.pointer, {-147, -345, 0}, c.hintEnd));
  }
}

// ---- Cotton, injection, lamp ----------------------------------------------------------------------

TEST(Cotton, MedicineStepCompletesOnTheTenthEntry) {
  Checkup s;
  collisionDetect& area = s.target("collider1");
  Object& cotton = s.tool("Cotton");
  Object& medicine = s.image("yellowMedicine", false);
  s.image("hint");
  s.image("CottonBtn");
  s.image("InjectionBtn", true, "NotMove");
  s.image("Tick2", false);
  s.image("EmptyBtn");
  // Each entry adds 0.1 to the opacity: 0.1 after the first, 0.9 after the ninth. The tolerance
  // absorbs the rounding of repeated float additions.
  for (int entry = 1; entry <= 9; ++entry) {
    area.onTriggerEnter(cotton);
    s.frames(1);
    EXPECT_TRUE(game::imageIsOn(medicine));
    EXPECT_NEAR(medicine.get<eng::Image>()->alpha(), 0.1f * static_cast<float>(entry), 1e-5f);
  }
  EXPECT_FALSE(s.g.imageOn("hint"));
  EXPECT_EQ(s.at("InjectionBtn").tag(), "NotMove");
  EXPECT_NE(s.g.w.find("Cotton"), nullptr);
  EXPECT_TRUE(s.stars->bursts().empty());

  area.onTriggerEnter(cotton);
  // A frame passes before the cotton is looked up, which leaves room for the removal to take
  // effect during that frame.
  s.frames(1);
  EXPECT_EQ(s.g.w.find("Cotton"), nullptr);
  EXPECT_EQ(s.at("CottonBtn").tag(), "NotMove");
  EXPECT_EQ(s.at("InjectionBtn").tag(), "Untagged");
  EXPECT_TRUE(s.g.imageOn("Tick2"));
  EXPECT_FALSE(s.g.imageOn("EmptyBtn"));
  EXPECT_EQ(s.stars->bursts().size(), 1u);
}

TEST(Injection, PlacedOnTheAilmentsAreaAndTurnedIn) {
  struct Case {
    const char* area;
    Vec2 hand, injection;  // the places the area's scene gives them
  };
  for (const Case c : {Case{"HandColl", {-60, 5}, {70, 20}}, Case{"LegColl", {-200, -270}, {-70, -240}}}) {
    SCOPED_TRACE(c.area);
    Checkup s;
    collisionDetect& area = s.target(c.area);
    area.pointHandAt = {c.hand.x, c.hand.y};
    area.injectionAt = {c.injection.x, c.injection.y};
    Object& injection = s.tool("InjectionObj");
    s.image("InjectionBtn");
    Object& hand = s.hintHand();
    s.frames(1);
    area.onTriggerEnter(injection);
    EXPECT_EQ(s.at("InjectionBtn").tag(), "NotMove");
    EXPECT_FALSE(hand.get<eng::TweenPosition>()->enabled());
    EXPECT_EQ(hand.anchoredPosition(), c.hand);
    EXPECT_EQ(hand.localEulerAngles(), (Vec3{0, 0, 150}));
    EXPECT_TRUE(hand.get<eng::TweenRotation>()->enabled());
    EXPECT_EQ(injection.anchoredPosition(), c.injection);
    EXPECT_TRUE(s.g.sv().InjectionFillingReady);
    // 61 frames are one more than a second, so a turn of 1 s has reached its final angle when it
    // is read.
    s.frames(kFps + 1);
    EXPECT_NEAR(injection.worldRotationZ(), 320, 1e-3);
    EXPECT_EQ(SoundEffectPlay::takePlayed(s.g.w), (std::vector<std::string>{"injection"}));
  }
}

TEST(Lamp, LitOnTheAilmentsAreaAndTheNextButtonShows) {
  struct Case {
    const char* area;
    Vec2 place;  // the place the area's scene gives the lamp
  };
  for (const Case c : {Case{"HandColl", {180, 90}}, Case{"LegColl", {20, -220.5f}}}) {
    SCOPED_TRACE(c.area);
    Checkup s;
    collisionDetect& area = s.target(c.area);
    area.lampAt = {c.place.x, c.place.y};
    Object& lamp = s.tool("TopLightOff", true);
    Object& lit = s.image("lit", false, "Untagged", &lamp);
    Object& hand = s.hintHand();
    s.image("NextGameplay1", false);
    lamp.setLocalPosition({500, 0, 0});  // the contact is called by the test
    s.frames(1);
    area.onTriggerEnter(lamp);
    s.frames(2);
    // The lamp loses its trigger area and is tagged "NotMove" as well, so it neither touches the
    // area again nor counts as a free tool.
    EXPECT_EQ(lamp.get<eng::BoxTrigger>(), nullptr);
    EXPECT_EQ(lamp.tag(), "NotMove");
    EXPECT_FALSE(game::imageIsOn(lamp));
    EXPECT_TRUE(game::imageIsOn(lit));
    EXPECT_EQ(lamp.anchoredPosition(), c.place);
    EXPECT_FALSE(game::imageIsOn(hand));
    EXPECT_FALSE(hand.get<eng::TweenPosition>()->enabled());
    EXPECT_TRUE(s.g.imageOn("NextGameplay1"));
    EXPECT_EQ(SoundEffectPlay::takePlayed(s.g.w), (std::vector<std::string>{"LightSound"}));
  }
}

// ---- Dressing -------------------------------------------------------------------------------------

struct DressingCase {
  int ailment;
  const char* area;
  const char* clip;
  const char* shownBandage;
  const char* appliedHint;
  // Compared with the whole list of sounds since the previous check, so the empty list of the leg
  // case demands silence when its clip is placed.
  std::vector<std::string> clipSound;
  std::vector<float> clipAt;  // the target's place for the clip: [x, y] its anchored place, z its depth
};

// The bandage, then (0.5 s later) the clip unlocked, then the clip: the patient's face goes sad, normal,
// smiling, always from the Surgery1 folder.
TEST(Dressing, BandageThenClipForEachAilment) {
  for (const DressingCase& c : {DressingCase{1, "legColl", "ClipMove1", "legBandage", "AppliedHint", {}, {-80, -400}},
                                DressingCase{2, "HandCollider", "ClipMove2", "HandBandage", "AppliedHint2",
                                             {"bandage"}, {150, -300, -5}}}) {
    SCOPED_TRACE(c.ailment);
    Checkup s;
    s.g.sv().SurgeryNumber = c.ailment;
    // Selects Character2 and the char_2 sprites. The ailment changes between the cases but the
    // expected folder does not, which is what the second case proves.
    s.g.sv().CharacterSelect = 2;
    collisionDetect& area = s.target(c.area);
    area.clipAt = c.clipAt;  // as its scene says, and the tool hint's place over the clip
    area.hintAt = {90, -300};
    area.hintFrom = {90, -300};
    area.hintTo = {90, -320};
    Object& emit = s.g.w.createObject("Confetti", s.canvas);
    emit.setActive(false);
    area.particlesEmit = emit.ref();
    Object& bandage = s.tool("bandageMove", true);
    Object& clip = s.tool(c.clip, true);
    bandage.setLocalPosition({-500, 0, 0});  // away from the area: the test calls the contacts
    clip.setLocalPosition({500, 0, 0});
    Object& tray = s.image("legClip", true, "NotMove");
    s.image(c.shownBandage, false);
    s.image(c.appliedHint);
    Object& hint = s.image("ToolHint", false);
    // The tween starts with both ends at zero, so the end checked after the bandage must have been
    // copied from the area's hintTo.
    s.tween<eng::TweenPosition>(hint, {}, {}, 1);
    Object& face = s.image("Character2");
    auto sprite = [&] { return face.get<eng::Image>()->sprite(); };
    const std::string faces = "Pelu_UI/5-GamePlay_3/Surgery1/character_2/char_2";
    s.frames(1);

    area.onTriggerEnter(bandage);
    EXPECT_EQ(sprite(), faces + "_sad");
    EXPECT_EQ(bandage.tag(), "NotMove");
    EXPECT_FALSE(Checkup::areaOn(bandage));
    EXPECT_FALSE(game::imageIsOn(bandage));
    EXPECT_TRUE(s.g.imageOn(c.shownBandage));
    EXPECT_FALSE(s.g.imageOn(c.appliedHint));
    // After 29 frames the tray is still locked; the single frame that follows completes the 0.5 s.
    // The two checks together pin the unlocking to one frame.
    s.frames(kFps / 2 - 1);
    EXPECT_EQ(tray.tag(), "NotMove");
    s.frames(1);
    EXPECT_EQ(sprite(), faces + "_normal");
    EXPECT_EQ(tray.tag(), "Untagged");
    EXPECT_TRUE(game::imageIsOn(hint));
    EXPECT_EQ(hint.localPosition(), (Vec3{90, -300, 0}));
    EXPECT_EQ(hint.get<eng::TweenPosition>()->to, (Vec3{90, -320, 0}));
    EXPECT_EQ(SoundEffectPlay::takePlayed(s.g.w), (std::vector<std::string>{"snapSound"}));

    area.onTriggerEnter(clip);
    s.frames(1);
    EXPECT_EQ(sprite(), faces + "_smile");
    EXPECT_EQ(tray.tag(), "NotMove");
    EXPECT_EQ(clip.get<eng::BoxTrigger>(), nullptr);
    EXPECT_TRUE(emit.activeSelf());
    EXPECT_TRUE(area.isInvoking("AddCall"));
    EXPECT_EQ(clip.anchoredPosition(), (Vec2{c.clipAt[0], c.clipAt[1]}));
    // A clip place with two numbers means depth 0: the leg's {-80, -400} gives z 0, the hand's
    // third number gives z -5.
    EXPECT_EQ(clip.localPosition().z, c.clipAt.size() > 2 ? c.clipAt[2] : 0.f);
    EXPECT_EQ(SoundEffectPlay::takePlayed(s.g.w), c.clipSound);
    // Stops about 1 s after the clip, short of the two seconds at which the next test sees the ad
    // and the event; this world has no ad objects set up.
    s.frames(kFps);
    EXPECT_EQ(sprite(), faces + "_smile") << "the clip's StopMove changes nothing";
  }
}

// Two seconds after the clip the treatment counts as completed: the success interstitial and the level's
// completion event.
TEST(Dressing, CompletedTwoSecondsAfterTheClip) {
  ads_test::AdsWorld a(R"({"formats": {"interstitial": {"fill": false}}})");
  game::Services::of(a.w).analytics = &a.sims.analytics();
  // The level number ends up in the name of the event: level 1 is expected as "LevelCompleted1".
  game::SelectionScipt::of(a.w).levelNo = 1;
  a.addNet();
  a.addWrapper();
  a.add<game::My_AdsController>("Placements");
  a.sv().SurgeryNumber = 2;
  eng::Object& areaObject = a.w.createObject("HandCollider");
  auto& area = areaObject.add<collisionDetect>();
  eng::Object& clip = a.w.createObject("ClipMove2");
  a.w.createObject("legClip");
  // Gives the ad objects time to start before the contact. The assertion after it stops the test
  // if the controller is not there, since the checks below would then say nothing about the
  // timing.
  a.runFor(1.5);
  ASSERT_TRUE(game::My_AdsController::Instance(a.w));

  area.onTriggerEnter(clip);
  auto events = [&] {
    std::vector<std::string> out;
    for (const auto& r : a.records("analytics", "logEvent")) out.push_back(r.args.value("event", ""));
    return out;
  };
  // Nothing may have happened at 1.98 s, and both calls must be there at 2.01 s. Exact one-element
  // lists also rule out a second ad or event.
  a.runFor(1.98);
  EXPECT_TRUE(a.placeholders("showInterstitial").empty());
  EXPECT_TRUE(events().empty());
  a.runFor(0.03);
  EXPECT_EQ(a.placeholders("showInterstitial"), (std::vector<std::string>{"OnSuccess"}));
  EXPECT_EQ(events(), (std::vector<std::string>{"LevelCompleted1"}));
}

// ---- Operations for scene events ------------------------------------------------------------------

class SmileListener : public eng::Component {
  DG_COMPONENT(SmileListener)
 public:
  int heard = 0;
  void smile() { ++heard; }
};

// Binds the message name to the method. The text must match the message that the reaction sends,
// or heard stays 0. The info is a static local, built on the first call, so the returned reference
// stays valid.
const eng::ComponentInfo& SmileListener::typeInfo() {
  static const eng::ComponentInfo info =
      eng::Declare<SmileListener>("SmileListener").message("SmileAnimationStart", &SmileListener::smile).build();
  return info;
}

TEST(CheckupSceneEvents, SyrupDoneSendsTheSpoonAwayAndAsksForASmile) {
  Checkup s;
  collisionDetect& d = s.target("Mouth");
  Object& spoon = s.image("Spoon");
  auto& listener = s.g.w.createObject("GameManagerObject").add<SmileListener>();
  s.image("EmptyBtn");
  s.image("Tick3", false);
  s.image("pacifierBtn", true, "NotMove");
  // Set to true first, so that the false found after the call shows a change made by
  // SyrupAnimComplete. The checks before the frames prove that the smile, the tick and the
  // unlocking do not wait for the spoon.
  s.g.sv().ToolAttach = true;
  d.SyrupAnimComplete();
  EXPECT_EQ(listener.heard, 1);
  EXPECT_FALSE(s.g.sv().ToolAttach);
  EXPECT_EQ(s.at("pacifierBtn").tag(), "Untagged");
  EXPECT_TRUE(s.g.imageOn("Tick3"));
  s.frames(kFps / 2 + 1);
  EXPECT_EQ(spoon.localPosition(), (Vec3{600, 197, 0}));
}

TEST(CheckupSceneEvents, HandPressShowsTwelveFramesThenFreesTheCotton) {
  Checkup s;
  collisionDetect& d = s.target("Patient");
  Object& arm = s.image("Arm");
  s.image("CottonBtn", true, "NotMove");
  d.startRoutine("HandPressCharacterAnim", &arm);
  const std::string frames = "5- Gameplay 2/character_2/left/";
  s.frames(3);  // 0.05 s
  EXPECT_EQ(arm.get<eng::Image>()->sprite(), frames + "1");
  // The pictures change every 0.05 s, which is 3 frames. After 35 frames the eleventh, due at
  // frame 33, is still shown; frame 36 brings the twelfth and, in the same frame, the unlocked
  // cotton.
  s.frames(32);  // 0.583 s
  EXPECT_EQ(arm.get<eng::Image>()->sprite(), frames + "11");
  EXPECT_EQ(s.at("CottonBtn").tag(), "NotMove");
  s.frames(1);  // 0.6 s
  EXPECT_EQ(arm.get<eng::Image>()->sprite(), frames + "12");
  EXPECT_EQ(s.at("CottonBtn").tag(), "Untagged");
}

}  // namespace
