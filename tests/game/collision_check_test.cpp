// The reactions of the wound-surgery screen's target areas, on small worlds built here with the objects
// each step needs and the real CollisionCheck.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/builtins.h"
#include "engine/core/world.h"
#include "engine/io/scene_loader.h"
#include "engine/physics/box_trigger.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_effect_play.h"
#include "game/state/static_variables.h"
#include "game/state/tray_homes.h"
#include "game/treatment/collision_check.h"

namespace {

namespace fs = std::filesystem;
using game::CollisionCheck;
using game::SoundEffectPlay;

// The tests count time in these frames. A pair such as frames(kFps - 1) and frames(1) checks that
// something has not happened after 59 frames and has happened after 60, which pins it to one
// frame.
constexpr int kFps = 60;

// Builds a new world for each test, so the step flags in StaticVariables begin fresh. The log is
// declared before the world because the world is constructed with it; members are built in
// declaration order and destroyed in reverse, so the log also outlives the world.
struct WoundSurgery : ::testing::Test {
  eng::Log log;
  eng::World w{log};
  eng::Object* canvas = nullptr;
  eng::AudioSource* effectsSource = nullptr;
  game::StaticVariables& sv() { return game::StaticVariables::of(w); }

  WoundSurgery() {
    log.setQuiet(true);
    w.setAssetsDir(DG_TEST_ASSETS);
    // Both registrations come before the first object, so that the built-in and the treatment
    // components are known when the tests add them.
    eng::installBuiltIns(w);
    game::registerTreatment(w);
    canvas = &w.createObject("Canvas");
    canvas->rect().size = {1280, 720};
    eng::Object& sfx = w.createObject("SoundEffects");
    // Kept in a member because the rub sound depends on whether this source is busy; a test starts
    // and stops it by hand. The sound player sits on the same object.
    effectsSource = &sfx.add<eng::AudioSource>();
    auto& player = sfx.add<SoundEffectPlay>();
    // The fields take clip paths, while takePlayed reports the bare effect name: "sfx/cottonRub"
    // appears in the expectations as "cottonRub".
    player.cottonRub = "sfx/cottonRub";
    player.stitch = "sfx/stitch";
    player.snapSound = "sfx/snapSound";
  }

  // An object with an image. Its rectangle hangs from the bottom edge of its parent, so that its anchored
  // position and its local position differ by 360.
  eng::Object& image(const std::string& name, bool on = true, eng::Object* parent = nullptr) {
    eng::Object& o = w.createObject(name, parent ? parent : canvas);
    // With the canvas 720 high, the bottom edge lies 360 below the centre. A tool at anchored (0,
    // -693) is thus at local (0, -1053), so an expected place must be compared with the position
    // of the same kind.
    o.rect().anchorMin = o.rect().anchorMax = {0.5f, 0};
    o.add<eng::Image>().setEnabled(on);
    return o;
  }
  // A tool. Contacts are mostly made by calling the target's handler; a test that lets the engine find
  // them gives the tool its trigger area.
  eng::Object& tool(const std::string& name, const std::string& tag, eng::Object* parent = nullptr) {
    eng::Object& o = image(name, true, parent);
    o.setTag(tag);
    return o;
  }
  // A target with the places the shipped scene gives the target of that name (in the bone set `set`).
  CollisionCheck& target(const std::string& name, eng::Object* parent = nullptr, const std::string& set = "") {
    eng::Object& o = image(name, true, parent);
    // The trigger area and the component are added before the scene's places are copied over the
    // component's defaults. A target whose name has no CollisionCheck in the scene gets empty
    // places and a clamp angle of 0.
    o.add<eng::BoxTrigger>();
    auto& c = o.add<CollisionCheck>();
    fromScene(c, name, set);
    return c;
  }
  // Gives the target the places of the shipped scene's target of that name.
  static void fromScene(CollisionCheck& c, const std::string& name, const std::string& set = "") {
    const nlohmann::json f = sceneFields(name, set);
    // Pairs each JSON key with the member it fills. A key that the scene leaves out clears the
    // member, so values from an earlier call do not survive when bonesOf lays out another set. A
    // new place field in the component needs a row here, or the tests run with its default.
    for (auto [key, field] : {std::pair{"layAt", &c.layAt}, std::pair{"sawFrom", &c.sawFrom},
                              std::pair{"sawTo", &c.sawTo}, std::pair{"nextHintAt", &c.nextHintAt},
                              std::pair{"hintAt", &c.hintAt}, std::pair{"hintFrom", &c.hintFrom},
                              std::pair{"hintTo", &c.hintTo}, std::pair{"openFrom", &c.openFrom},
                              std::pair{"openTo", &c.openTo}, std::pair{"otherHalfFrom", &c.otherHalfFrom},
                              std::pair{"otherHalfTo", &c.otherHalfTo}})
      *field = f.contains(key) ? f[key].get<std::vector<float>>() : std::vector<float>{};
    c.clampAngle = f.value("clampAngle", 0.f);
  }

  // The shipped wound screen (data/scenes/GamePlay2.json, its generator's output), the one source of the
  // places these tests expect: the first object named `name` in hierarchy order (inside `set`, if given),
  // or null.
  static nlohmann::json sceneObject(const std::string& name, const std::string& set = "") {
    // Parsed once, on the first call, and shared by the later ones. Being const, it cannot be
    // changed by one test for the next.
    static const nlohmann::json scene =
        nlohmann::json::parse(std::ifstream(fs::path(DG_TEST_ASSETS) / "scenes" / "GamePlay2.json"));
    // Searches depth first, looking at an object before its children. It is a std::function
    // captured by reference because the lambda has to call itself.
    std::function<nlohmann::json(const nlohmann::json&, bool)> find = [&](const nlohmann::json& list, bool in) {
      for (const nlohmann::json& o : list) {
        // Becomes true at the object named `set` and stays true for everything below it. Looking
        // for bone1 in boneHand therefore passes over a bone1 that stands under boneLeg, even if
        // that one comes first.
        const bool inside = in || o.value("name", "") == set;
        if (inside && o.value("name", "") == name) return o;
        if (o.contains("children"))
          if (nlohmann::json c = find(o["children"], inside); !c.is_null()) return c;
      }
      return nlohmann::json();
    };
    // An empty set name starts the search as already inside, so the first match anywhere in the
    // scene is taken.
    return find(scene.at("objects"), set.empty());
  }
  // The fields of its CollisionCheck there (empty when it has none).
  static nlohmann::json sceneFields(const std::string& name, const std::string& set = "") {
    // A name that is not in the scene gives a null value, which fails is_object and falls through
    // to the empty object at the end.
    const nlohmann::json o = sceneObject(name, set);
    if (o.is_object() && o.contains("components"))
      for (const nlohmann::json& c : o["components"])
        if (c.value("type", "") == "CollisionCheck") return c.value("fields", nlohmann::json::object());
    return nlohmann::json::object();
  }
  static eng::Vec3 scenePlace(const std::string& name, const char* key, const std::string& set = "") {
    // The at calls throw when the key is missing or has fewer than two numbers, so a test fails
    // loudly instead of comparing with invented zeros. The third number alone is optional and
    // defaults to 0.
    const std::vector<float> v = sceneFields(name, set).at(key).get<std::vector<float>>();
    return {v.at(0), v.at(1), v.size() > 2 ? v[2] : 0.f};
  }
  // Off unless asked otherwise, so that a tween found running later was started by the step under
  // test.
  eng::TweenPosition& positionTween(eng::Object& o, bool on = false) {
    auto& t = o.add<eng::TweenPosition>();
    t.setEnabled(on);
    return t;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame(1.0 / kFps);
  }
  // Rounds to the nearest frame, so that a product just below a whole number does not lose a frame
  // in the conversion: 0.2 s gives 12 frames, 2.1 s gives 126.
  void secondsPass(double s) { frames(static_cast<int>(std::lround(s * kFps))); }
  // False can mean a disabled image, an object without an image or no such object, so an
  // expectation of false passes in all three cases.
  bool imageOn(const std::string& name) const {
    const eng::Object* o = w.find(name);
    return o && o->get<eng::Image>() && o->get<eng::Image>()->enabled();
  }
  // Needs an existing name, because the pointer from find is dereferenced without a test.
  eng::Object& at(const std::string& name) const { return *w.find(name); }
  static bool near(eng::Vec3 a, eng::Vec3 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
  }
  static bool near(eng::Vec2 a, eng::Vec2 b) { return near(eng::Vec3{a.x, a.y, 0}, eng::Vec3{b.x, b.y, 0}); }
  // Checks where the hint stands and the two ends of its path, but not whether its image or tween
  // is on; tests that care about that ask separately.
  static bool hintPath(const eng::Object& hint, eng::Vec3 local, eng::Vec3 from, eng::Vec3 to) {
    const auto* t = hint.get<eng::TweenPosition>();
    return t && near(hint.localPosition(), local) && near(t->from, from) && near(t->to, to);
  }
  // The tool hint where the shipped scene's target says its step puts it.
  bool hintAsTheSceneSays(const std::string& target) const {
    return hintPath(at("ToolHint"), scenePlace(target, "hintAt"), scenePlace(target, "hintFrom"),
                    scenePlace(target, "hintTo"));
  }
};

// ---- Ointment ------------------------------------------------------------------------------------------

struct WoundOintment : WoundSurgery {
  CollisionCheck* oitment = nullptr;
  eng::Object* cotton = nullptr;
  WoundOintment() {
    oitment = &target("oitment");
    // Hidden at first, because the first touch of the cotton is what reveals the layer.
    oitment->object().get<eng::Image>()->setEnabled(false);
    cotton = &tool("trayCotton", "Untagged");
    image("AppliedHint");
    positionTween(image("pointHand"), true);
    positionTween(image("ToolHint"));
    tool("trayKnife", "NotMove");
    frames(1);
  }
  float alpha() const { return oitment->object().get<eng::Image>()->alpha(); }
};

TEST_F(WoundOintment, TwentiethRubCompletesTheStepAndTheKnifeUnlocksASecondLater) {
  // Each rub adds 0.05, so 19 rubs give 0.95 and leave the step open; the twentieth brings it to
  // 1. The later check uses "at least 1", since the float sum may end slightly off.
  for (int i = 0; i < 19; ++i) oitment->onTriggerEnter(*cotton);
  EXPECT_NEAR(alpha(), 0.95f, 1e-5f);
  EXPECT_FALSE(sv().oitmentBool);
  EXPECT_EQ(cotton->tag(), "Untagged");
  EXPECT_TRUE(imageOn("AppliedHint"));

  oitment->onTriggerEnter(*cotton);
  EXPECT_TRUE(sv().oitmentBool);
  EXPECT_GE(alpha(), 1.0f);
  EXPECT_EQ(cotton->tag(), "NotMove");
  EXPECT_FALSE(imageOn("AppliedHint"));
  EXPECT_FALSE(imageOn("pointHand"));
  EXPECT_FALSE(at("pointHand").get<eng::TweenPosition>()->enabled());

  // Remembers the value and rubs once more in the same frame. The opacity must not grow, and the
  // second until the knife unlocks still counts from the twentieth rub.
  const float opacity = sv().oitmentOpacity;
  oitment->onTriggerEnter(*cotton);  // the 21st changes nothing
  EXPECT_EQ(sv().oitmentOpacity, opacity);

  frames(kFps - 1);
  EXPECT_EQ(at("trayKnife").tag(), "NotMove") << "the knife unlocks 1 s after the step, not before";
  frames(1);
  EXPECT_EQ(at("trayKnife").tag(), "Untagged");
  EXPECT_TRUE(hintAsTheSceneSays("oitment"));  // over the knife
  EXPECT_TRUE(imageOn("ToolHint"));
  // The knife unlocks at 1 s and the cotton is checked 12 frames later, which leaves time for its
  // move back to finish.
  secondsPass(0.2);
  EXPECT_TRUE(near(cotton->localPosition(), {-252, -439, 0})) << "the cotton goes back to its place";
}

TEST_F(WoundOintment, FirstCottonTouchAnywhereRevealsTheOintmentFullyTransparent) {
  CollisionCheck& knifeLine = target("knifeCollider");
  frames(1);
  // A visible starting opacity makes the 0 expected below meaningful: it shows that the reveal
  // resets the layer and does not just switch its image on.
  oitment->object().get<eng::Image>()->setAlpha(0.7f);
  knifeLine.onTriggerEnter(*cotton);
  EXPECT_TRUE(imageOn("oitment"));
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_EQ(sv().oitmentOpacity, 0.0f) << "only rubs on the ointment itself count";
  EXPECT_FALSE(sv().knifeBool) << "the cotton's case decides, even where it does not fit";

  // The image is on by now. The same contact that reset 0.7 to 0 must leave 0.3 as it is, which
  // shows that the reset depends on the layer being hidden.
  oitment->object().get<eng::Image>()->setAlpha(0.3f);
  knifeLine.onTriggerEnter(*cotton);
  EXPECT_EQ(alpha(), 0.3f) << "once the layer is shown, other targets leave it alone";
}

TEST_F(WoundOintment, RubSoundOnlyWhileTheEffectsSourceIsSilent) {
  // A looping clip keeps the source busy for as long as the test needs, so the silence checked
  // below cannot come from a clip that ran out.
  effectsSource->setClip("music/background");
  effectsSource->setLoop(true);
  effectsSource->play();
  ASSERT_TRUE(effectsSource->isPlaying());
  oitment->onTriggerEnter(*cotton);
  // An effect plays at the frame after its request, so two frames are enough for a wrongly
  // requested rub sound to show up.
  frames(2);
  EXPECT_TRUE(SoundEffectPlay::takePlayed(w).empty());
  EXPECT_TRUE(effectsSource->isPlaying()) << "a busy source is left alone";
  EXPECT_NEAR(sv().oitmentOpacity, 0.05f, 1e-6f) << "the rub still counts";

  effectsSource->stop();
  oitment->onTriggerEnter(*cotton);
  EXPECT_TRUE(SoundEffectPlay::takePlayed(w).empty()) << "the effect plays at the next frame";
  frames(1);
  EXPECT_EQ(SoundEffectPlay::takePlayed(w), std::vector<std::string>{"cottonRub"});
  oitment->onTriggerEnter(*cotton);  // the rub sound is still playing
  frames(1);
  EXPECT_TRUE(SoundEffectPlay::takePlayed(w).empty());
}

// ---- Knife, scissors, camera ----------------------------------------------------------------------------

TEST_F(WoundSurgery, KnifeIsLaidOnTheCutLineOnce) {
  CollisionCheck& line = target("knifeCollider");
  // A second target, used to show that the knife's step depends on which area it touches: the same
  // contact there must leave knifeBool false.
  CollisionCheck& other = target("scissor2Collider");
  eng::Object& knife = tool("trayKnife", "Untagged");
  frames(1);
  other.onTriggerEnter(knife);
  EXPECT_FALSE(sv().knifeBool);

  line.onTriggerEnter(knife);
  EXPECT_TRUE(sv().knifeBool);
  EXPECT_EQ(knife.tag(), "NotMove");
  EXPECT_TRUE(near(knife.localPosition(), scenePlace("knifeCollider", "layAt")));

  // Moved by hand to a place that differs from layAt. If the second contact laid the knife down
  // again, the position would jump back and the check would fail.
  knife.setLocalPosition({-73, 900, 0});  // cutting moved it down
  line.onTriggerEnter(knife);
  EXPECT_TRUE(near(knife.localPosition(), {-73, 900, 0}));
}

// Sets up the order of the step: scissor2 and its tray piece come first, while scissor1 is locked
// and its tray image hidden until the first half is in place.
struct WoundScissors : WoundSurgery {
  CollisionCheck* spot2 = nullptr;
  CollisionCheck* spot1 = nullptr;
  eng::Object* half2 = nullptr;
  eng::Object* half1 = nullptr;
  WoundScissors() {
    spot2 = &target("scissor2Collider");
    spot1 = &target("scissor1Collider");
    tool("trayScissor2", "NotMove");
    half2 = &tool("scissor2", "Untagged");
    positionTween(*half2);  // the scene's; the other half is given one
    image("trayScissor1", false).setTag("NotMove");
    half1 = &tool("scissor1", "NotMove");
    tool("trayCamera", "NotMove");
    // The width starts at 0.33 and must reach 2 once the halves have opened; the height of 1.0044
    // is there to show that the step leaves it alone.
    image("cut").setLocalScale({0.33f, 1.0044f, 1});
    image("AppliedHint");
    positionTween(image("ToolHint"));
    frames(1);
  }
};

TEST_F(WoundScissors, FirstHalfUnlocksTheSecondAndTheCameraUnlocksExactlyTwoAndAHalfSecondsAfterIt) {
  spot1->onTriggerEnter(*half2);  // wrong spot
  EXPECT_FALSE(sv().scissor1Bool);

  spot2->onTriggerEnter(*half2);
  // The flags count steps, not halves: laying scissor2 sets scissor1Bool, and laying scissor1
  // afterwards sets scissor2Bool.
  EXPECT_TRUE(sv().scissor1Bool);
  EXPECT_FALSE(sv().scissor2Bool);
  EXPECT_EQ(at("trayScissor2").tag(), "NotMove");
  EXPECT_EQ(half2->tag(), "NotMove");
  EXPECT_EQ(at("trayScissor1").tag(), "Untagged");
  EXPECT_EQ(half1->tag(), "Untagged");
  EXPECT_TRUE(imageOn("trayScissor1"));
  EXPECT_TRUE(near(half2->localPosition(), scenePlace("scissor2Collider", "layAt")));
  EXPECT_TRUE(hintAsTheSceneSays("scissor2Collider"));
  // Takes the first half's sound at the following frame. The second contact comes after this, so
  // the 2.5 s below are counted from that contact.
  frames(1);
  EXPECT_EQ(SoundEffectPlay::takePlayed(w), std::vector<std::string>{"stitch"});

  spot1->onTriggerEnter(*half1);
  EXPECT_TRUE(sv().scissor2Bool);
  EXPECT_EQ(at("trayScissor1").tag(), "NotMove");
  EXPECT_EQ(half1->tag(), "NotMove");
  EXPECT_FALSE(imageOn("AppliedHint"));
  EXPECT_TRUE(near(half1->localPosition(), scenePlace("scissor1Collider", "layAt")));

  frames(kFps / 2);  // the halves move apart
  const auto* t1 = half1->get<eng::TweenPosition>();
  const auto* t2 = half2->get<eng::TweenPosition>();
  ASSERT_TRUE(t1 && t2);
  // Both paths are fields of scissor1Collider, the spot touched second: openFrom and openTo move
  // the half just laid, and otherHalfFrom and otherHalfTo move the one laid before.
  EXPECT_TRUE(near(t1->from, scenePlace("scissor1Collider", "openFrom")) &&
              near(t1->to, scenePlace("scissor1Collider", "openTo")));
  EXPECT_TRUE(near(t2->from, scenePlace("scissor1Collider", "otherHalfFrom")) &&
              near(t2->to, scenePlace("scissor1Collider", "otherHalfTo")));
  EXPECT_TRUE(t1->enabled() && t2->enabled());
  EXPECT_EQ(t1->delay, 0.5f);

  // 30 frames have passed since the second contact; 119 more make 149, one short of the 150 that
  // are 2.5 s.
  frames(2 * kFps - 1);
  EXPECT_EQ(at("trayCamera").tag(), "NotMove") << "not before 2.5 s";
  frames(1);
  EXPECT_EQ(at("trayCamera").tag(), "Untagged");
  EXPECT_TRUE(hintAsTheSceneSays("scissor1Collider"));  // over the camera
  EXPECT_NEAR(at("cut").localScale().x, 2.0f, 1e-4f) << "the cut has opened";
  EXPECT_NEAR(at("cut").localScale().y, 1.0044f, 1e-6f);
}

// The parameter is the ailment number, so the one test body runs for both bone views.
struct WoundCamera : WoundSurgery, ::testing::WithParamInterface<int> {};

TEST_P(WoundCamera, OpensTheBoneViewOfTheAilmentASecondLater) {
  sv().SurgeryNumber = GetParam();
  CollisionCheck& spot = target("cameraCollider");
  eng::Object& camera = tool("trayCamera", "Untagged");
  eng::Object& view = w.createObject("ThirdScreen", canvas);
  eng::Object& leg = w.createObject("boneLeg", &view);
  eng::Object& hand = w.createObject("boneHand", &view);
  // The view and both bone sets start inactive. The reaction has to activate the view and exactly
  // one of the sets, and it reaches them through the references stored in the target below.
  view.setActive(false);
  leg.setActive(false);
  hand.setActive(false);
  spot.ThirdScreen = view.ref();
  spot.boneLeg = leg.ref();
  spot.boneHand = hand.ref();
  // Starts with the picture for ailment 1. For ailment 2 the expected name ends in 2, so that case
  // shows that the sprite is really replaced.
  image("Coverleg", true, &view).get<eng::Image>()->setSprite("Pelu_UI/4-GamePlay_2/gameplay_2/covered_leg1");
  image("BoneTreatmentBg", false);
  image("AppliedHint");
  positionTween(image("ToolHint"));
  frames(1);

  spot.onTriggerEnter(camera);
  EXPECT_TRUE(sv().cameraBool);
  EXPECT_EQ(camera.tag(), "NotMove");
  EXPECT_TRUE(near(camera.localPosition(), scenePlace("cameraCollider", "layAt")));
  frames(kFps - 1);
  EXPECT_FALSE(view.activeSelf());
  frames(1);
  EXPECT_TRUE(view.activeSelf());
  EXPECT_TRUE(imageOn("BoneTreatmentBg"));
  // Ailment 1 opens the leg; the other value tested, 2, opens the hand.
  EXPECT_EQ(leg.activeSelf(), GetParam() == 1);
  EXPECT_EQ(hand.activeSelf(), GetParam() != 1);
  EXPECT_EQ(at("Coverleg").get<eng::Image>()->sprite(),
            "Pelu_UI/4-GamePlay_2/gameplay_2/covered_leg" + std::to_string(GetParam()));
  EXPECT_TRUE(hintAsTheSceneSays("cameraCollider"));  // over the needle

  // Puts the camera at a place other than layAt, so that a second photo would be noticed by the
  // camera jumping back.
  camera.setLocalPosition({0, 0, 0});
  spot.onTriggerEnter(camera);
  EXPECT_TRUE(near(camera.localPosition(), {0, 0, 0})) << "a second photo does nothing";
}

INSTANTIATE_TEST_SUITE_P(Ailments, WoundCamera, ::testing::Values(1, 2));

// ---- Stitches ------------------------------------------------------------------------------------------

struct WoundStitches : WoundSurgery {
  // Holds the areas from stitch 1 on at index 0, hence the n - 1 in stitch().
  std::vector<CollisionCheck*> spots;
  eng::Object* needle = nullptr;
  WoundStitches() {
    for (int i = 1; i <= 4; ++i) spots.push_back(&target("stichCollider" + std::to_string(i)));
    needle = &tool("needle", "Untagged");
    image("circleHint", false);
    image("cut");
    for (int i = 1; i <= 4; ++i) image("Stich" + std::to_string(i), false);
    image("NextGameplay2", false);
    image("AppliedHint");
    frames(1);
  }
  // Makes the contact and lets its full second pass, after which the next stage is open. Tests
  // that need to look at the needle while it is still moving call the handler directly instead.
  void stitch(int n) {
    spots[static_cast<std::size_t>(n - 1)]->onTriggerEnter(*needle);
    frames(kFps);
  }
};

TEST_F(WoundStitches, OnlyInOrderAndTheFourthShowsTheNextButton) {
  // Tried before the first stitch, this contact must leave the flag unset and the needle free, so
  // a wrong spot does not lock the tool.
  stitch(3);
  EXPECT_FALSE(sv().stichBool3);
  EXPECT_EQ(needle->tag(), "Untagged");

  spots[0]->onTriggerEnter(*needle);
  EXPECT_TRUE(sv().stichBool1);
  EXPECT_EQ(needle->tag(), "NotMove");
  EXPECT_TRUE(near(needle->localPosition(), scenePlace("stichCollider1", "layAt")));
  // The needle has no tween of its own until the first contact. The pointer is used again for
  // stitch 3, so the later contacts must redirect this same tween and not replace it.
  const auto* saw = needle->get<eng::TweenPosition>();
  ASSERT_NE(saw, nullptr) << "the needle is given a tween";
  EXPECT_TRUE(saw->enabled());
  EXPECT_TRUE(near(saw->from, scenePlace("stichCollider1", "sawFrom")) &&
              near(saw->to, scenePlace("stichCollider1", "sawTo")));
  EXPECT_EQ(saw->duration, 0.5f);
  EXPECT_EQ(saw->style, eng::TweenBase::Style::PingPong);
  EXPECT_FALSE(imageOn("AppliedHint"));
  EXPECT_TRUE(imageOn("circleHint"));
  EXPECT_TRUE(near(at("circleHint").localPosition(), scenePlace("stichCollider1", "nextHintAt")));

  // At frame 59 stage 2 is still closed. One frame later the second is over: the stage flags
  // change, the needle is freed, the sawing stops and the first stitch takes the place of the cut.
  frames(kFps - 1);
  spots[2]->onTriggerEnter(*needle);  // stage 2 is not open yet, and stitch 3 waits for it
  EXPECT_FALSE(sv().stichBool3);
  frames(1);
  EXPECT_FALSE(sv().canStich1);
  EXPECT_TRUE(sv().canStich2);
  EXPECT_EQ(needle->tag(), "Untagged");
  EXPECT_FALSE(saw->enabled());
  EXPECT_FALSE(imageOn("cut"));
  EXPECT_TRUE(imageOn("Stich1"));

  stitch(3);
  EXPECT_FALSE(sv().stichBool3) << "stitch 3 while stage 2 is open does nothing";
  stitch(1);
  EXPECT_TRUE(sv().canStich2) << "a done stitch does not count again";

  stitch(2);
  EXPECT_TRUE(near(at("circleHint").localPosition(), scenePlace("stichCollider2", "nextHintAt")));
  EXPECT_TRUE(imageOn("Stich2"));
  EXPECT_FALSE(imageOn("Stich1"));
  // Called without waiting, so that the path of the needle and the hint for the last spot can be
  // read while stitch 3 is being made.
  spots[2]->onTriggerEnter(*needle);
  EXPECT_TRUE(near(saw->from, scenePlace("stichCollider3", "sawFrom")) &&
              near(saw->to, scenePlace("stichCollider3", "sawTo")));
  EXPECT_TRUE(near(at("circleHint").localPosition(), scenePlace("stichCollider3", "nextHintAt")));
  frames(kFps);
  EXPECT_FALSE(imageOn("NextGameplay2"));

  spots[3]->onTriggerEnter(*needle);
  EXPECT_FALSE(imageOn("circleHint"));
  frames(kFps);
  EXPECT_TRUE(sv().stichBool4);
  EXPECT_TRUE(imageOn("Stich4"));
  EXPECT_FALSE(imageOn("Stich3"));
  // After the last stitch the needle is put away and stays locked, in contrast to the earlier
  // stitches, which free it again.
  EXPECT_TRUE(near(needle->anchoredPosition(), {0, -693}));
  EXPECT_EQ(needle->tag(), "NotMove");
  EXPECT_TRUE(imageOn("NextGameplay2"));
  EXPECT_FALSE(sv().canStich1 || sv().canStich2 || sv().canStich3 || sv().canStich4);
  // The sounds are taken here for the first time, so the list covers the whole test: four accepted
  // stitches gave four sounds, and the contacts out of order or repeated gave none.
  EXPECT_EQ(SoundEffectPlay::takePlayed(w), std::vector<std::string>(4, "stitch"));
}

// ---- Bones and dropper ----------------------------------------------------------------------------------

struct BoneRepair : WoundSurgery {
  eng::Object* view = nullptr;
  eng::Object* clamp = nullptr;
  const eng::Vec2 trayPlace{40, -300};  // any place: the clamp goes back to the one its screen gave it
  std::vector<CollisionCheck*> bones;
  BoneRepair() {
    view = &w.createObject("ThirdScreen", canvas);
    // Same size as the canvas, because the bones and tools under it hang from its bottom edge and
    // their anchored places depend on its height.
    view->rect().size = {1280, 720};
    for (int i = 1; i <= 3; ++i) {
      bones.push_back(&target("bone" + std::to_string(i), view));
      // Bent by 40, 80 and 120 degrees, so that straightening a bone is a visible turn in tests
      // that do not lay out a scene's set.
      bones.back()->object().setLocalEulerAngles({0, 0, 40.f * static_cast<float>(i)});
    }
    clamp = &tool("Tool1clamp", "Untagged", view);
    clamp->setAnchoredPosition(trayPlace);
    game::TrayHomes::of(w).keep(*clamp);  // as TouchTools takes it from the scene
    image("circleHint3", true, view);
    positionTween(image("ToolHint2", true, view));
    tool("dropperTray", "NotMove", view);
    frames(1);
  }
  void setBone(int n) { bones[static_cast<std::size_t>(n - 1)]->onTriggerEnter(*clamp); }
  // Lays the bones out as the scene's set for the ailment: its place, its turn and its fields.
  void bonesOf(int ailment) {
    // Replaces the plain places given at construction, which come from the first bone of that name
    // in the scene. The leg and the hand have bones of the same names, so the set must be named to
    // get the right one.
    for (int i = 1; i <= 3; ++i) {
      const std::string name = "bone" + std::to_string(i);
      const std::string set = ailment == 1 ? "boneLeg" : "boneHand";
      const nlohmann::json o = sceneObject(name, set);
      CollisionCheck& b = *bones[static_cast<std::size_t>(i - 1)];
      b.object().setAnchoredPosition({o.at("pos")[0].get<float>(), o.at("pos")[1].get<float>()});
      b.object().setLocalEulerAngles({0, 0, o.at("rot").get<float>()});
      fromScene(b, name, set);
    }
  }
};

struct ClampCase {
  int ailment;
  int bone;
};

// Found by gtest through the argument's namespace, so it has to stay in the same namespace as
// ClampCase. It makes a failure name the ailment and the bone.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << "ailment " << c.ailment << ", bone " << c.bone; }

struct BoneClamp : BoneRepair, ::testing::WithParamInterface<ClampCase> {};

TEST_P(BoneClamp, SnapsTurnsWithTheBoneAndReturnsToTheTray) {
  const ClampCase& c = GetParam();
  sv().SurgeryNumber = c.ailment;
  // Marks the earlier bones as set, so that each case can begin at its own bone. For bone 3 both
  // flags are true; for bone 1 both are false.
  sv().bone1Surgery = c.bone > 1;
  sv().bone2Surgery = c.bone > 2;
  bonesOf(c.ailment);
  CollisionCheck& target = *bones[static_cast<std::size_t>(c.bone - 1)];
  eng::Object& bone = target.object();
  // The clamp snaps with its pivot on the bone's, at its angle there, and turns as far as the bone is bent.
  const eng::Vec2 snapAt = bone.anchoredPosition();
  const float snapAngle = target.clampAngle;
  // The bone turns back to 0 and the clamp turns with it by the same amount. With a clamp angle of
  // 100 and a bone bent by 40, the clamp would end at 60.
  const float finalAngle = snapAngle - bone.localEulerAngles().z;

  setBone(c.bone);
  // Down to the first frames call nothing has advanced, so the lock, the removed trigger area, the
  // flag and the snap to the bone must come from the contact itself.
  EXPECT_EQ(clamp->tag(), "NotMove");
  EXPECT_EQ(bone.get<eng::BoxTrigger>(), nullptr);
  EXPECT_TRUE(c.bone == 1 ? sv().bone1Surgery : c.bone == 2 ? sv().bone2Surgery : sv().bone3Surgery);
  EXPECT_FALSE(imageOn("circleHint3"));
  EXPECT_EQ(clamp->localEulerAngles().z, snapAngle);
  EXPECT_TRUE(near(clamp->anchoredPosition(), snapAt));

  frames(kFps - 1);
  EXPECT_TRUE(SoundEffectPlay::takePlayed(w).empty()) << "the snap sounds 1 s after the contact";
  frames(1);
  EXPECT_EQ(SoundEffectPlay::takePlayed(w), std::vector<std::string>{"snapSound"});
  // 32 frames on top of 60 make 92. The turn ends at 1.5 s, frame 90, so the angles are read two
  // frames after it.
  frames(kFps / 2 + 2);  // the turn: 0.5 s delay, 1 s
  EXPECT_NEAR(clamp->worldRotationZ(), finalAngle, 1e-3f);
  // Shifting by 180 before wrapping and back afterwards measures the distance from 0 on both
  // sides: 359.9995 becomes 539.9995, wraps to 179.9995 and gives -0.0005, not a value near 360.
  EXPECT_NEAR(eng::normalizeAngle(bone.worldRotationZ() + 180.f) - 180.f, 0.f, 1e-3f);

  // 27 more frames bring the total to 119, with the clamp still locked; the next one completes 2 s
  // and sends it back to the tray.
  frames(kFps / 2 - 3);
  EXPECT_EQ(clamp->tag(), "NotMove") << "locked for 2 s";
  frames(1);
  EXPECT_TRUE(near(clamp->anchoredPosition(), trayPlace));
  EXPECT_EQ(clamp->localEulerAngles().z, 0.f);
  EXPECT_TRUE(imageOn("circleHint3"));
  EXPECT_TRUE(imageOn("ToolHint2"));
  const std::string set = c.ailment == 1 ? "boneLeg" : "boneHand";
  const eng::Vec3 next = scenePlace(bone.name(), "nextHintAt", set);
  EXPECT_TRUE(near(at("circleHint3").anchoredPosition(), eng::Vec2{next.x, next.y}));  // on the next piece
  // After bones 1 and 2 the clamp is free for the next piece. After bone 3 the roles change over:
  // the clamp stays locked and the dropper's tray is unlocked.
  if (c.bone < 3) {
    EXPECT_EQ(clamp->tag(), "Untagged");
    EXPECT_EQ(at("dropperTray").tag(), "NotMove");
  } else {
    EXPECT_EQ(clamp->tag(), "NotMove") << "the clamp's work is done";
    EXPECT_EQ(at("dropperTray").tag(), "Untagged");
    EXPECT_EQ(at("circleHint3").get<eng::Image>()->sprite(), "point1");
    EXPECT_TRUE(hintPath(at("ToolHint2"), scenePlace(bone.name(), "hintAt", set),  // over the dropper
                         scenePlace(bone.name(), "hintFrom", set), scenePlace(bone.name(), "hintTo", set)));
  }
}

// Runs each of the three bones for both ailments. The generated names, such as Ailment2Bone3, use
// letters and digits alone, as gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    Table, BoneClamp,
    ::testing::Values(ClampCase{1, 1}, ClampCase{2, 1}, ClampCase{1, 2}, ClampCase{2, 2}, ClampCase{1, 3},
                      ClampCase{2, 3}),
    [](const auto& p) {
      return "Ailment" + std::to_string(p.param.ailment) + "Bone" + std::to_string(p.param.bone);
    });

TEST_F(BoneRepair, BonesOnlyInOrderAndEachOnce) {
  setBone(2);
  setBone(3);
  EXPECT_FALSE(sv().bone2Surgery || sv().bone3Surgery);
  EXPECT_EQ(clamp->tag(), "Untagged");

  setBone(1);
  EXPECT_TRUE(sv().bone1Surgery);
  // Waits out the clamp's 2 s, so that the refusal of bone 3 that follows is due to the order and
  // not to a clamp still at work.
  secondsPass(2);
  setBone(3);
  EXPECT_FALSE(sv().bone3Surgery) << "bone 3 waits for bone 2";
  // Turned to an angle that serves as a marker: setting a bone would overwrite it with that bone's
  // clampAngle. The handler is called directly, so the flag must stop it even though the trigger
  // area is already gone.
  clamp->setLocalEulerAngles({0, 0, 10});
  setBone(1);
  EXPECT_EQ(clamp->localEulerAngles().z, 10.f) << "a set bone does not react again";

  setBone(2);
  EXPECT_TRUE(sv().bone2Surgery);
  secondsPass(2);
  // A bone that reacted would lock the clamp at once. Finding it still "Untagged" straight after
  // the call shows that nothing was started.
  setBone(2);
  EXPECT_EQ(clamp->tag(), "Untagged") << "nor does bone 2";
  setBone(3);
  EXPECT_TRUE(sv().bone3Surgery);
}

TEST_F(BoneRepair, DropperIsLaidOverTheWoundOnceThroughItsContact) {
  eng::Object& spot = target("dropperCollide", view).object();
  spot.setLocalPosition({300, 0, 0});
  eng::Object& dropper = tool("dropper", "Untagged", view);
  // Here the contact is left to the engine: the dropper begins 600 away from the spot for one
  // frame and is then moved onto it.
  dropper.add<eng::BoxTrigger>().body = true;
  dropper.setLocalPosition({-300, 0, 0});
  frames(1);

  dropper.setLocalPosition({300, 0, 0});
  frames(1);
  EXPECT_TRUE(sv().dropperCollide);
  EXPECT_TRUE(near(dropper.anchoredPosition(), eng::Vec2{scenePlace("dropperCollide", "layAt").x,
                                                         scenePlace("dropperCollide", "layAt").y}));
  EXPECT_EQ(at("dropperTray").tag(), "NotMove");
  EXPECT_FALSE(imageOn("ToolHint2"));
  EXPECT_FALSE(imageOn("circleHint3"));
  EXPECT_EQ(spot.get<eng::BoxTrigger>(), nullptr);

  // With the flag cleared, a repeated reaction would show as true again. Both ways are tried, a
  // frame with the dropper on the spot and a direct call, and the dropper must also stay where it
  // was put.
  sv().dropperCollide = false;  // a drop is falling
  dropper.setLocalPosition({300, 0, 0});
  frames(1);
  spot.get<CollisionCheck>()->onTriggerEnter(dropper);
  EXPECT_FALSE(sv().dropperCollide);
  EXPECT_TRUE(near(dropper.localPosition(), {300, 0, 0}));
}

// ---- Machines and scene-started sequences ---------------------------------------------------------------

struct SurgerySequences : WoundSurgery {
  CollisionCheck* cc = nullptr;
  SurgerySequences() {
    cc = &target("bpMove");
    frames(1);
  }
  eng::Object& label(const std::string& name) {
    eng::Object& o = w.createObject(name, canvas);
    o.add<eng::Text>();
    return o;
  }
  std::string text(const std::string& name) const { return at(name).get<eng::Text>()->text(); }
  // Hidden, with a disabled tween from x = 700 to its place in 0.5 s. The sequences have to switch
  // on both the image and the slide; `in` is the place where the machine rests while it counts.
  eng::Object& machine(const std::string& name, eng::Vec3 in) {
    eng::Object& m = image(name, false);
    auto& slide = positionTween(m);
    slide.from = {700, in.y, 0};
    slide.to = in;
    slide.duration = 0.5f;
    return m;
  }
};

TEST_F(SurgerySequences, PressureCountsFrom29Over1To120Over92ThenTheMachineSlidesOut) {
  label("upper");
  label("lower");
  eng::Object& bp = machine("bpMachine", {400, -112, 0});
  // The object passed along decides what the routine does, by its name: bpMove here, sugarMove in
  // the sugar test, while another name runs no machine.
  cc->startRoutine("ScarGameAnimations", &cc->object());
  frames(kFps / 2);
  EXPECT_TRUE(imageOn("bpMachine"));
  EXPECT_TRUE(bp.get<eng::TweenPosition>()->enabled());

  // 65 frames and the display is still empty; the next one, 1.1 s after the check above, shows 29
  // over 1, one step up from the starting value of 28.
  frames(kFps + kFps / 10 - 1);
  EXPECT_EQ(text("upper"), "");
  frames(1);
  EXPECT_EQ(text("upper"), "29");
  EXPECT_EQ(text("lower"), "1");
  // One step takes 0.1 s, so 540 frames are 90 steps, from 29 to 119. One step more gives 120, and
  // the lower number has then gone from 1 to 92 in the same 91 steps.
  frames(90 * kFps / 10);
  EXPECT_EQ(text("upper"), "119");
  EXPECT_NE(bp.get<eng::TweenPosition>(), nullptr);
  frames(kFps / 10);
  EXPECT_EQ(text("upper"), "120");
  EXPECT_EQ(text("lower"), "92");
  EXPECT_EQ(bp.get<eng::TweenPosition>(), nullptr) << "its slide-in tween is removed";
  EXPECT_FALSE(cc->isInvoking("bpTextAnimation"));

  // The counting has stopped, but the machine must rest in place for another 65 frames before it
  // moves; the 62 frames after that cover the slide to x = 616.
  frames(kFps + kFps / 10 - 1);
  EXPECT_TRUE(near(bp.localPosition(), {400, -112, 0})) << "it starts to slide out 1.1 s after 120";
  frames(kFps + 2);
  EXPECT_TRUE(near(bp.localPosition(), {616, -112, 0}));
  EXPECT_EQ(text("upper"), "120");

  // Counted again on the same instance, the display goes on from 120 and the count still ends.
  cc->startRoutine("StartBpAnimation");
  // 66 frames allow for the delay and one step. The upper value goes past 120 to 121 and the
  // repeating call must be gone, so the end of the count cannot depend on meeting 120 exactly.
  frames(kFps + kFps / 10);
  EXPECT_EQ(text("upper"), "121");
  EXPECT_EQ(text("lower"), "93");
  EXPECT_FALSE(cc->isInvoking("bpTextAnimation"));
}

TEST_F(SurgerySequences, SugarCountsFrom11To88ThenTheMachineSlidesOut) {
  label("sugarReading");
  eng::Object& meter = image("sugarMove");
  meter.add<eng::TweenRotation>().setEnabled(false);
  eng::Object& sugar = machine("sugarMachine", {400, -91, 0});
  cc->startRoutine("ScarGameAnimations", &meter);
  // The order of the sugar sequence: after 0.5 s the meter turns while the machine still waits,
  // and a second later the machine's slide is running.
  frames(kFps / 2);
  EXPECT_TRUE(meter.get<eng::TweenRotation>()->enabled());
  EXPECT_FALSE(sugar.get<eng::TweenPosition>()->enabled());
  frames(kFps);
  EXPECT_TRUE(sugar.get<eng::TweenPosition>()->enabled());
  frames(kFps + kFps / 10);
  EXPECT_EQ(text("sugarReading"), "11");
  // 462 frames are 77 steps of 0.1 s, from 11 to 88. The repeating call and the slide-in tween
  // must be gone at that same frame.
  frames(77 * kFps / 10);
  EXPECT_EQ(text("sugarReading"), "88");
  EXPECT_FALSE(cc->isInvoking("sugarTextAnimation"));
  EXPECT_EQ(sugar.get<eng::TweenPosition>(), nullptr);
  frames(2 * kFps + kFps / 10 + 2);
  EXPECT_TRUE(near(sugar.localPosition(), {613, -91, 0}));
  EXPECT_EQ(text("sugarReading"), "88");
}

TEST_F(SurgerySequences, ScarGameAnimationsWithAnotherNameOnlyWaits) {
  label("upper");
  eng::Object& bp = machine("bpMachine", {400, -112, 0});
  eng::Object& other = image("otherMove");
  // Counts the log lines before the start. A look-up of an object missing from this small world
  // would add one, so an unchanged count shows that none was tried.
  const auto errors = log.lines().size();
  cc->startRoutine("ScarGameAnimations", &other);
  secondsPass(4);
  EXPECT_FALSE(imageOn("bpMachine"));
  EXPECT_FALSE(bp.get<eng::TweenPosition>()->enabled());
  EXPECT_EQ(text("upper"), "");
  // The counters still hold their starting values, from which the first readings of 29 and 11 are
  // reached.
  EXPECT_EQ(cc->upperBp, 28);
  EXPECT_EQ(cc->sugarChk, 10);
  EXPECT_EQ(log.lines().size(), errors) << "nothing is looked up";
}

TEST_F(SurgerySequences, MoveBackReturnsTheNeedleOrTheBandageAndNothingElse) {
  eng::Object& needle = tool("needle", "Untagged");
  eng::Object& bandage = tool("bandage", "NotMove");
  eng::Object& cotton = tool("trayCotton", "Untagged");
  positionTween(image("ToolHint", false));
  needle.setLocalPosition({5, 5, 0});
  bandage.setLocalPosition({5, 5, 0});
  cotton.setLocalPosition({5, 5, 0});
  // The three routines run side by side on one component. The cotton, which the routine does not
  // handle, must keep its place and its tag while the other two are moved.
  cc->startRoutine("MoveBack", &cotton);
  cc->startRoutine("MoveBack", &bandage);
  cc->startRoutine("MoveBack", &needle);
  secondsPass(2.1);
  EXPECT_TRUE(near(needle.localPosition(), {-151, -693, 0}));
  EXPECT_TRUE(near(bandage.localPosition(), {127, -401, 0}));
  EXPECT_TRUE(near(cotton.localPosition(), {5, 5, 0}));
  EXPECT_EQ(cotton.tag(), "Untagged");
  EXPECT_EQ(needle.tag(), "NotMove") << "the needle is put away 0.5 + 0.8 s after the start";
  // The bandage goes the opposite way to the needle: it starts locked and ends free, and the tool
  // hint is then placed for it.
  EXPECT_EQ(bandage.tag(), "Untagged");
  EXPECT_TRUE(hintPath(at("ToolHint"), {133, -246, 0}, {133, -246, 0}, {133, -196, 0}));
}

TEST_F(SurgerySequences, CreamStartedFromTheSceneSqueezesTheTubeAndShowsItsFirstChild) {
  eng::Object& tube = image("ClipMove");
  positionTween(tube);
  // Created as the tube's first child, because the routine shows the cream by that position.
  image("cream", false, &tube);
  image("bandageTray").setTag("NotMove");
  positionTween(image("ToolHint", false));
  cc->startRoutine("CreamAnimation", &tube);
  // Checked before a frame has run, so the routine must do its first part at the moment it is
  // started. The squeeze then ends after 0.5 s, and the bandage's tray is unlocked within the
  // second that follows.
  EXPECT_TRUE(tube.get<eng::TweenPosition>()->enabled());
  EXPECT_TRUE(imageOn("cream"));
  frames(kFps / 2);
  EXPECT_FALSE(tube.get<eng::TweenPosition>()->enabled());
  frames(kFps);
  EXPECT_EQ(at("bandageTray").tag(), "Untagged");
  EXPECT_TRUE(hintPath(at("ToolHint"), {-76, -294, 0}, {-76, -319, 0}, {-76, -294, 0}));
}

// ---- Names the reactions look up ------------------------------------------------------------------------

struct LookupCase {
  // Used as the test's name and as part of its temporary directory, so it must be unique among the
  // cases and made of letters and digits.
  const char* label;
  std::vector<std::string> objects;  // besides the target, which carries the component
  const char* targetName;
  // Listed in alphabetical order, because the test sorts the names it finds before it compares
  // them.
  std::vector<std::string> missing;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.label; }

struct SurgeryLookups : ::testing::TestWithParam<LookupCase> {};

TEST_P(SurgeryLookups, CheckReportsWhatTheTargetsStepNeeds) {
  const LookupCase& c = GetParam();
  // The process number and the label keep cases that run at the same time from writing into each
  // other's directory.
  const fs::path dir = fs::temp_directory_path() / ("dg-cc-" + std::to_string(::getpid()) + "-" + c.label);
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["GamePlay2"]})";
  nlohmann::json objects = nlohmann::json::array();
  for (const auto& n : c.objects) objects.push_back({{"name", n}});
  // The braces matter: the innermost pair is a key with its value, the pair around it makes an
  // object, and the next one makes the array that holds this single component.
  objects.push_back({{"name", c.targetName}, {"components", {{{"type", "CollisionCheck"}}}}});
  std::ofstream(dir / "scenes" / "GamePlay2.json") << nlohmann::json{{"objects", objects}}.dump();

  eng::Log log;
  log.setQuiet(true);
  // This world serves to know the registered component kinds; check receives it, while the scene
  // itself stays in the files written above.
  eng::World kinds(log);
  eng::installBuiltIns(kinds);
  game::registerTreatment(kinds);
  eng::SceneLoader loader(dir, log);
  std::vector<std::string> errors;
  ASSERT_TRUE(loader.loadBuildOrder(errors));
  errors = loader.check(kinds);
  std::vector<std::string> missing;
  for (const auto& e : errors) {
    // An error that is not about a look-up fails the test here. The text searched for is 10
    // characters long, opening quote included, so the name starts at at + 10 and ends before the
    // next quote.
    const auto at = e.find("looks up '");
    ASSERT_NE(at, std::string::npos) << e;
    missing.push_back(e.substr(at + 10, e.find('\'', at + 10) - at - 10));
  }
  std::sort(missing.begin(), missing.end());
  EXPECT_EQ(missing, c.missing);
  fs::remove_all(dir);
}

// The cases differ by single objects. KnifeComplete has no trayCotton and misses nothing; with
// trayCotton in the scene the same target also needs oitment, because the cotton's first touch on
// another target reveals that layer.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SurgeryLookups,
    ::testing::Values(
        LookupCase{"KnifeWithout", {"SoundEffects"}, "knifeCollider", {"trayKnife"}},
        LookupCase{"KnifeComplete", {"SoundEffects", "trayKnife"}, "knifeCollider", {}},
        LookupCase{"NoEffects", {"trayKnife"}, "knifeCollider", {"SoundEffects"}},
        LookupCase{"OintmentWithout",
                   {"SoundEffects", "trayCotton", "AppliedHint", "ToolHint"},
                   "oitment",
                   {"pointHand", "trayKnife"}},
        LookupCase{"CottonNeedsTheOintment", {"SoundEffects", "trayCotton", "trayKnife"}, "knifeCollider", {"oitment"}},
        LookupCase{"LastBoneWithout", {"SoundEffects", "circleHint3", "ToolHint2"}, "bone3", {"dropperTray"}},
        LookupCase{"LastStitchWithout",
                   {"SoundEffects", "circleHint", "Stich3", "Stich4"},
                   "stichCollider4",
                   {"NextGameplay2"}},
        LookupCase{"MachinesNeedNothing", {"SoundEffects"}, "bpMove", {}}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
