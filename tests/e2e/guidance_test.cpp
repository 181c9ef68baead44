// The wordless guidance on the shipped treatment screens: it comes up after four seconds of waiting and
// not before, it leaves the screens' own hints alone, a tool let go where it does nothing and a tap that
// does nothing bring it at once, and a child who only ever does what the hand shows gets through every
// screen, for every patient and ailment, by the way the autoplay plays it.
#include <string>

#include <nlohmann/json.hpp>

#include "app/play_steps.h"
#include "engine/builtins.h"
#include "engine/io/scene_loader.h"
#include "game/register.h"
#include "game/tools/guide.h"
#include "screen_fixture.h"

namespace {

using namespace dg_test;

struct Shown {
  std::string kind, thing, place;
};

class Guidance : public ScreenTest {
 protected:
  std::string prop(const std::string& guide, const std::string& key) {
    const app::Props p = app::describeObject(need(guide));
    const std::string* v = app::findProp(p, key);
    return v ? *v : "";
  }
  bool showing(const std::string& guide) { return prop(guide, "guide") == "showing"; }
  Shown waitForGuide(const std::string& guide) {
    waitUntil([&] { return showing(guide); }, "the guidance of " + guide, 12);
    return {prop(guide, "guideKind"), prop(guide, "guideThing"), prop(guide, "guidePlace")};
  }
  // Does what the hand shows, as a child copying it would.
  void follow(const Shown& s) {
    if (s.kind == "tap") return tap(s.thing);
    press(s.thing);
    if (s.kind == "drag") {
      glide(at(s.place), 12);
      frames(3);
    } else if (s.kind == "rub") {
      glide(at(s.place), 10);
      for (int i = 0; i < 60 && tag(s.thing) != game::kNotMove; ++i) {  // across the place, as the hand rubs
        glideBy(45, 0, 2);
        glideBy(-90, 0, 4);
        glideBy(45, 0, 2);
      }
    } else if (s.kind == "cut") {
      for (int i = 0; i < 400 && active(s.thing); ++i) glideBy(0, -1.5f);
    } else if (s.kind == "push") {
      for (int i = 0; i < 120 && active("InjectionObj"); ++i) glideBy(0, 2);
    }
    release();
  }
  // Follows `guide` until its screen (or its part of the scene) is left; returns the steps it showed.
  std::vector<std::string> followToTheEnd(const std::string& guide) {
    std::vector<std::string> seen;
    const std::string start = scene();
    for (int i = 0; i < 40 && scene() == start && active(guide); ++i) {
      const Shown s = waitForGuide(guide);
      seen.push_back(s.kind + " " + s.thing + (s.place == "none" ? "" : " " + s.place));
      follow(s);
      frames(2);
    }
    return seen;
  }
};

// The way through a treatment screen as its play steps (app/play_steps.h) give it, in the guide's words: each
// gesture (a cut is laid, then drawn: two), then the control that leaves the screen.
std::vector<std::string> wayOf(const std::string& scene, eng::World& w) {
  const app::ScreenPlay& play = *app::screenPlay(scene);
  std::vector<std::string> out;
  for (const app::PlayStep& st : play.steps) {
    const std::string thing = st.thing.in(w), place = st.place.in(w);
    switch (st.act) {
      case app::Act::Wait: break;
      case app::Act::Tap: out.push_back("tap " + thing); break;
      case app::Act::Drag: out.push_back("drag " + thing + " " + place); break;
      case app::Act::Rub: out.push_back("rub " + thing + " " + place); break;
      case app::Act::Cut:
        out.push_back("drag " + thing + " " + place);
        out.push_back("cut " + thing);
        break;
      case app::Act::Push: out.push_back("push " + thing); break;
    }
  }
  out.push_back("tap " + play.leave);
  return out;
}

class GuidanceEveryChoice : public Guidance, public ::testing::WithParamInterface<Choice> {};

TEST_P(GuidanceEveryChoice, FollowingTheHandAloneGetsThroughEveryTreatmentScreen) {
  const Choice c = GetParam();
  startScene("Gameplay1", c.patient, c.ailment);
  // The hand shows the way the autoplay plays: the weighing's two taps, then the check-up.
  std::vector<std::string> way = wayOf("Gameplay1", world());
  const std::vector<std::string> weighing(way.begin(), way.begin() + 2);
  EXPECT_EQ(weighing, (std::vector<std::string>{"tap WeighButton", "tap NextWeightScreen"}));
  EXPECT_EQ(followToTheEnd("WeightGuide"), weighing);
  const auto checkup = followToTheEnd("CheckupGuide");
  ASSERT_EQ(scene(), "GamePlay2") << ::testing::PrintToString(checkup);
  EXPECT_EQ(checkup, std::vector<std::string>(way.begin() + 2, way.end()));
  frames(2);
  const auto wound = followToTheEnd("Guide");
  ASSERT_EQ(scene(), "GamePlay3") << ::testing::PrintToString(wound);
  EXPECT_EQ(wound, wayOf("GamePlay2", world()));
  frames(2);
  way = wayOf("GamePlay3", world());
  const auto dressing = followToTheEnd("Guide");
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_EQ(dressing, way);
}

INSTANTIATE_TEST_SUITE_P(EveryPatientAndAilment, GuidanceEveryChoice, kEveryChoice, choiceName);

TEST_F(Guidance, ComesUpAfterFourSecondsOfWaitingAndGoesAtAPress) {
  startScene("GamePlay2");
  waitSeconds(3.9);
  EXPECT_FALSE(showing("Guide"));
  EXPECT_FALSE(imageOn("GuideHand"));
  waitSeconds(0.2);
  ASSERT_TRUE(showing("Guide"));
  EXPECT_EQ(prop("Guide", "guideThing"), "trayCotton");
  EXPECT_TRUE(imageOn("GuideHalo"));
  EXPECT_LT(std::abs(at("GuideHalo").x - at("trayCotton").x), 1.f) << "the ring is round the tool to take";
  waitSeconds(1.3);
  EXPECT_LT(std::abs(need("GuideHand").position().y - at("oitment").y), 40.f) << "the hand has reached the wound";

  pressAt({600, -300});  // the finger goes down anywhere: the guidance makes way
  EXPECT_FALSE(showing("Guide"));
  EXPECT_FALSE(imageOn("GuideHand"));
  waitSeconds(6);
  EXPECT_FALSE(showing("Guide")) << "not while the finger is down";
}

TEST_F(Guidance, AToolLetGoWhereItDoesNothingOrATapThatDoesNothingShowTheWayAtOnce) {
  startScene("GamePlay2");
  auto& sound = *need("Guide").get<eng::AudioSource>();
  sound.takePlayed();
  press("trayCotton");
  glide({560, 200}, 8);  // far from the wound
  release();
  EXPECT_TRUE(showing("Guide")) << "a wrong drop";
  EXPECT_EQ(sound.takePlayed(), (std::vector<std::string>{"sfx/oops"}));

  pressAt({600, -300});
  release();  // a tap on nothing
  EXPECT_TRUE(showing("Guide"));
  EXPECT_TRUE(sound.takePlayed().empty()) << "only a wrong drop sounds";

  tap("PauseButton");  // a button tells by itself
  EXPECT_FALSE(showing("Guide"));
  tap("ResumeButton");
  press("trayCotton");
  glide(at("oitment"), 10);
  glideBy(0, 90, 3);
  glideBy(0, -90, 3);
  release();
  EXPECT_FALSE(showing("Guide")) << "rubbing some ointment on is not a wrong drop";
  EXPECT_TRUE(sound.takePlayed().empty());
}

// The screen's own hints are the same with the guidance on show as without it.
TEST_F(Guidance, LeavesTheScreensOwnHintsAsTheyWouldBe) {
  const char* hints[] = {"pointHand", "EmptyBtn", "ToolHint", "ToolHint2", "AppliedHint", "AppliedHint2",
                         "circleHint", "circleHint3", "hintKnife", "hint", "Tick1", "Tick2", "Tick3", "Tick4"};
  auto snapshot = [&](bool guided) {
    startScene("GamePlay2", 2, 2);
    if (!guided) need("Guide").get<game::Guide>()->setEnabled(false);
    press("trayCotton");
    glide({560, 200}, 8);
    release();
    waitSeconds(9);
    EXPECT_EQ(showing("Guide"), guided);
    std::vector<std::string> out;
    for (const char* h : hints)
      if (Object* o = session().world().find(h)) out.push_back(app::formatProps(h, app::describeObject(*o)));
    TearDown();
    return out;
  };
  const auto without = snapshot(false);
  EXPECT_FALSE(without.empty());
  EXPECT_EQ(snapshot(true), without);
}

// A step that does not read, or that names something the scene lacks, keeps the screen from starting.
TEST(GuideSteps, BadStepsAreErrorsOfTheSceneFile) {
  eng::Log log;
  log.setQuiet(true);
  eng::World w(log);
  eng::installBuiltIns(w);
  game::registerComponents(w);
  eng::SceneLoader loader(DG_TEST_ASSETS, log);
  const auto doc = nlohmann::json::parse(R"({"objects": [{"name": "trayCotton"}, {"name": "Guide", "components": [
      {"type": "Guide", "fields": {"steps": ["drag trayCotton trayCotton", "fly trayCotton", "drag trayCotton",
                                             "tap trayCotton when noSuchFlag", "drag trayCotton Nowhere"]}}]}]})");
  std::vector<std::string> errors;
  w.setBuilding(true);
  EXPECT_FALSE(loader.buildFrom(w, doc, "Ward.json", errors));
  ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("steps/1: cannot read the step 'fly trayCotton'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("steps/2"), std::string::npos) << "a drag needs a place: " << errors[1];
  EXPECT_NE(errors[2].find("steps/3"), std::string::npos) << "no such flag: " << errors[2];
  EXPECT_NE(errors[3].find("Nowhere"), std::string::npos) << errors[3];
}

}  // namespace
