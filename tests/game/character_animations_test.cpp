// The patients' animations: the head swing of the treatment screens, the weighing, the final screen's
// wound and blinking, and the hopping title letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_trigger.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/scene_helpers.h"
#include "game/screens/character_anim_in_final_screen.h"
#include "game/screens/character_anim_in_gameplay.h"
#include "game/screens/character_visible.h"
#include "game/screens/letters_animation.h"
#include "game/screens/patient_look.h"
#include "sound_tools_world.h"

namespace {

using eng::Object;
using game::StaticVariables;

// Three inactive patients, each with a first child (the face or the closed eyes).
std::vector<eng::Ref> patients(sta::GameWorld& g, const char* firstChild, bool childImageOn = true) {
  std::vector<eng::Ref> out;
  for (int i = 1; i <= 3; ++i) {
    Object& p = g.imageObject("Character" + std::to_string(i));
    g.imageObject(firstChild, &p, childImageOn);
    p.setActive(false);
    out.emplace_back(p);
  }
  return out;
}

struct HeadSwing {
  sta::GameWorld g;
  game::CharacterAnimInGameplay* anim;
  Object* face;
  explicit HeadSwing(int patient = 2, bool toolAttached = false) {
    StaticVariables::CharacterSelect = patient;
    StaticVariables::ToolAttach = toolAttached;
    auto chars = patients(g, "Face");
    anim = &g.w.createObject("GameManager").add<game::CharacterAnimInGameplay>();
    anim->character = chars;
    face = chars[static_cast<std::size_t>(patient - 1)].get()->child(0);
    g.w.frame();
  }
  std::size_t tilts() const { return face->getAll<eng::TweenRotation>().size(); }
  // What the thermometer's reaction does around StopHeadAnim.
  void stop() {
    anim->StopHeadAnim();
    face->setLocalEulerAngles({0, 0, 0});
    for (auto* t : face->getAll<eng::TweenRotation>()) g.w.destroy(*t);
  }
  // Runs `seconds` and returns the most tilt tweens the face carried at once.
  std::size_t mostTilts(double seconds) {
    std::size_t most = 0;
    for (int i = static_cast<int>(seconds * 60); i > 0; --i) {
      g.w.frame();
      most = std::max(most, tilts());
    }
    return most;
  }
};

TEST(HeadSwing, LoopsOneCycleAtATimeOnTheChosenPatient) {
  HeadSwing h;
  EXPECT_TRUE(h.face->parent()->activeSelf());
  EXPECT_FALSE(h.g.w.find("Character1")->activeSelf());
  h.g.frames(1.0 + 0.7 + 0.1);
  EXPECT_FLOAT_EQ(h.face->localEulerAngles().z, 8.84f);
  h.g.frames(2.5);
  EXPECT_FLOAT_EQ(h.face->localEulerAngles().z, 2.0f);
  EXPECT_EQ(h.mostTilts(13), 1u);  // two more cycles, never two swings at once
  EXPECT_TRUE(h.anim->headSwinging());
}

TEST(HeadSwing, StopsAtOnceInAnyCycleAndRestartsAsOneLoop) {
  for (double stopAt : {1.5, 8.0}) {  // during the first cycle's tilt, during the second cycle
    HeadSwing h;
    h.g.frames(stopAt);
    h.stop();
    EXPECT_FALSE(h.anim->headSwinging()) << stopAt;
    EXPECT_EQ(h.mostTilts(7), 0u) << stopAt;
    EXPECT_EQ(h.face->localEulerAngles().z, 0) << stopAt;

    StaticVariables::ToolAttach = true;
    h.anim->StartHeadAnim();
    EXPECT_FALSE(h.anim->headSwinging()) << "a tool is attached";
    StaticVariables::ToolAttach = false;
    h.anim->StartHeadAnim();
    h.anim->StartHeadAnim();  // a second start while it runs adds no loop
    EXPECT_EQ(h.mostTilts(13), 1u) << stopAt;
    h.stop();
    EXPECT_EQ(h.mostTilts(7), 0u) << "the restarted loop is the one that stops";
  }
}

TEST(HeadSwing, NoSwingWhileAToolIsAttachedWhenTheScreenStarts) {
  HeadSwing h(2, true);
  EXPECT_FALSE(h.anim->headSwinging());
  EXPECT_EQ(h.mostTilts(3), 0u);
}

struct WeightScreen {
  sta::GameWorld g;
  game::CharacterVisible* screen;
  Object* button;
  Object* next;
  eng::Text* text;
  explicit WeightScreen(int patient) {
    StaticVariables::CharacterSelect = patient;
    g.soundEffects();
    auto chars = patients(g, "shadow");
    for (auto& c : chars) c.get()->add<eng::TweenPosition>().setEnabled(false);
    g.w.createObject("weightMachineTop").add<eng::TweenPosition>().setEnabled(false);
    Object& t = g.w.createObject("WeightText");
    text = &t.add<eng::Text>();
    text->setEnabled(false);
    next = &g.imageObject("NextWeightScreen", nullptr, false);
    next->add<eng::TweenPosition>().setEnabled(false);
    next->add<eng::TweenRotation>().setEnabled(false);
    button = &g.imageObject("WeighButton");
    button->add<eng::Button>();
    screen = &g.w.createObject("GameManager").add<game::CharacterVisible>();
    screen->character = chars;
    g.w.frame();
  }
};

TEST(Weighing, CountsToThePatientsWeightAndStops) {
  WeightScreen s(3);
  s.g.frames(0.5);
  s.screen->weightButton(*s.button);
  EXPECT_FALSE(s.button->get<eng::Button>()->interactable());
  EXPECT_TRUE(s.text->enabled());
  EXPECT_TRUE(s.g.w.find("weightMachineTop")->get<eng::TweenPosition>()->enabled());
  EXPECT_TRUE(s.g.w.find("Character3")->get<eng::TweenPosition>()->enabled());
  std::vector<std::string> shown;
  double doneAt = 0;
  for (int i = 1; i <= 240; ++i) {
    s.g.w.frame();
    const std::string& now = s.text->text();
    if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
    if (!doneAt && game::imageIsOn(*s.next)) {
      doneAt = i / 60.0;
      EXPECT_TRUE(s.next->get<eng::TweenPosition>()->enabled());
      EXPECT_TRUE(s.next->get<eng::TweenRotation>()->enabled());
    }
  }
  std::vector<std::string> expected;
  for (int n = 1; n <= 15; ++n) expected.push_back(std::to_string(n));
  EXPECT_EQ(shown, expected);
  EXPECT_NEAR(doneAt, 0.2 + 14 * 0.1, 1e-9);
  EXPECT_FALSE(s.button->get<eng::Button>()->interactable());
  EXPECT_EQ(game::SoundEffectPlay::takePlayed(), std::vector<std::string>{"buttonSound"});
}

TEST(Weighing, IdleFramesRunOnTheChosenPatient) {
  WeightScreen s(2);
  Object& p = *s.g.w.find("Character2");
  EXPECT_TRUE(p.activeSelf());
  s.g.frames(1.0 + 0.1);
  EXPECT_EQ(p.get<eng::Image>()->sprite(), "3- Weight Machine Screen/2/1");
  s.g.frames(0.2);
  EXPECT_EQ(p.get<eng::Image>()->sprite(), "3- Weight Machine Screen/2/2");
  s.g.frames(0.9);
  EXPECT_EQ(p.get<eng::Image>()->sprite(), "3- Weight Machine Screen/2/11");
  s.g.frames(1.0);  // frame 11 stays until the next run, 2.2 s after this one, shows frame 1
  EXPECT_EQ(p.get<eng::Image>()->sprite(), "3- Weight Machine Screen/2/11");
  s.g.frames(0.1);
  EXPECT_EQ(p.get<eng::Image>()->sprite(), "3- Weight Machine Screen/2/1");
}

TEST(FinalScreen, ShowsTheWoundAndAreaOfTheAilmentOnly) {
  struct Case {
    int ailment;
    bool wound1, wound2, leg, hand, patient;
  };
  for (const Case& c : {Case{1, true, false, true, false, true}, Case{2, false, true, false, true, true},
                        Case{3, false, false, false, false, false}}) {
    sta::GameWorld g;
    StaticVariables::CharacterSelect = 3;
    StaticVariables::SurgeryNumber = c.ailment;
    auto chars = patients(g, "eyes", false);
    g.imageObject("Wound1", nullptr, false);
    g.imageObject("Wound2", nullptr, false);
    g.w.createObject("legColl").add<eng::BoxTrigger>().setEnabled(false);
    g.w.createObject("HandCollider").add<eng::BoxTrigger>().setEnabled(false);
    g.w.createObject("GameManager").add<game::CharacterAnimInFinalScreen>().Surgery1Character = chars;
    g.w.frame();
    EXPECT_EQ(g.imageOn("Wound1"), c.wound1) << c.ailment;
    EXPECT_EQ(g.imageOn("Wound2"), c.wound2) << c.ailment;
    EXPECT_EQ(g.w.find("legColl")->get<eng::BoxTrigger>()->enabled(), c.leg) << c.ailment;
    EXPECT_EQ(g.w.find("HandCollider")->get<eng::BoxTrigger>()->enabled(), c.hand) << c.ailment;
    EXPECT_EQ(chars[2].get()->activeSelf(), c.patient) << c.ailment;
    // Blinks: 2 s + 0.5 s after the start the eyes close for 0.3 s.
    Object& eyes = *chars[2].get()->child(0);
    g.frames(2.5 + 0.1);
    EXPECT_EQ(game::imageIsOn(eyes), c.patient) << c.ailment;
    g.frames(0.3);
    EXPECT_FALSE(game::imageIsOn(eyes)) << c.ailment;
  }
}

TEST(Letters, EachLetterHopsInTurnAndAWaveOfTwoTakesThirtyTwoHundredths) {
  sta::GameWorld g;
  Object& a = g.w.createObject("L1");
  Object& b = g.w.createObject("L2");
  a.setLocalPosition({-20, 0, 0});
  b.setLocalPosition({20, 0, 0});
  auto& anim = g.w.createObject("Title").add<game::LettersAnimation>();
  anim.letters = {eng::Ref(a), eng::Ref(b)};
  constexpr double dt = 0.01;
  auto running = [&] { return g.w.scheduler().routineCount(&anim) > 0; };
  std::vector<double> waveStarts, waveEnds;
  float topA = 0, topB = 0;
  bool was = false;
  for (int i = 1; i <= 600; ++i) {
    g.w.frame(dt);
    const double t = i * dt;
    if (running() != was) (was ? waveEnds : waveStarts).push_back(t);
    was = running();
    topA = std::max(topA, a.localPosition().y);
    topB = std::max(topB, b.localPosition().y);
    if (t > 1.15 && t < 1.21) {  // the first letter is in the air
      EXPECT_EQ(b.localPosition().y, 0) << "the second letter waits its turn";
    }
  }
  ASSERT_EQ(waveStarts.size(), 3u);
  ASSERT_EQ(waveEnds.size(), 3u);
  for (std::size_t w = 0; w < 3; ++w) {
    EXPECT_NEAR(waveStarts[w], dt + 1.0 + 2.2 * static_cast<double>(w), 1e-9);  // the screen started in the first frame
    EXPECT_NEAR(waveEnds[w] - waveStarts[w], 0.32, 1e-9);
  }
  EXPECT_FLOAT_EQ(topA, 12);
  EXPECT_FLOAT_EQ(topB, 12);
  EXPECT_EQ(a.localPosition(), (eng::Vec3{-20, 0, 0}));
  EXPECT_EQ(b.localPosition(), (eng::Vec3{20, 0, 0}));
  EXPECT_TRUE(a.getAll<eng::TweenPosition>().empty());
}

// The pictures of the patient and the limb under treatment are the only ones shown, for every pair; with
// no patient chosen none is.
TEST(Looks, OnlyThePicturesOfThePatientAndAilmentUnderTreatmentShow) {
  struct Case {
    int patient, ailment;
    std::vector<int> shownByPatient, shownByAilment, shownByPair;
  };
  const Case cases[] = {{1, 1, {0}, {0}, {0}}, {2, 2, {1}, {1}, {3}}, {3, 1, {2}, {0}, {4}}, {3, 2, {2}, {1}, {5}},
                        {0, 1, {}, {0}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.patient) + "/" + std::to_string(c.ailment));
    sta::GameWorld g;
    StaticVariables::CharacterSelect = c.patient;
    StaticVariables::SurgeryNumber = c.ailment;
    g.w.registerKind(game::PatientLook::typeInfo());
    auto list = [&](const char* prefix, int n, bool on) {
      std::vector<eng::Ref> out;
      for (int i = 0; i < n; ++i) {
        Object& o = g.w.createObject(prefix + std::to_string(i));
        o.setActive(on);  // the scene may leave them either way: the choice decides
        out.emplace_back(o);
      }
      return out;
    };
    auto pats = list("P", 3, false), ails = list("A", 2, true), pairs = list("PA", 6, false);
    Object& holder = g.w.createObject("Looks");
    holder.setActive(false);
    auto& look = holder.add<game::PatientLook>();
    look.byPatient = pats;
    look.byAilment = ails;
    look.byPatientAndAilment = pairs;
    holder.setActive(true);
    auto shown = [](const std::vector<eng::Ref>& l) {
      std::vector<int> out;
      for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].get()->activeSelf()) out.push_back(static_cast<int>(i));
      return out;
    };
    EXPECT_EQ(shown(pats), c.shownByPatient);
    EXPECT_EQ(shown(ails), c.shownByAilment);
    EXPECT_EQ(shown(pairs), c.shownByPair);
  }
}

}  // namespace
