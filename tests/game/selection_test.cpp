// The patient selection: browsing the patients with their drawn ailments, the play and back buttons, the
// settings panel, the music switches and the patients' blinking.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/image.h"
#include "game/audio/music.h"
#include "game/common/scene_helpers.h"
#include "menus_world.h"

namespace {

using game::SelectionScipt;
using game::StaticVariables;
using menus_test::MenuWorld;

constexpr float kCharacterDelay = 0.3f;  // the scene's arrival delays
constexpr float kPopupDelay = 0.5f;
constexpr eng::Vec3 kPanelAt{560, 300, 0};

// The selection scene: patient 1 and its popup on display, the others out, both ailment labels out; the
// arrows, play, back, settings and music buttons bound to the screen.
struct SelectionScene {
  MenuWorld m;
  eng::AudioSource* music = nullptr;
  eng::Object* loading = nullptr;
  SelectionScipt* screen = nullptr;

  explicit SelectionScene(const std::map<std::string, int>& stored = {}, std::uint64_t seed = 1)
      : m(R"({"formats": {"interstitial": {"fill": false}}})", stored) {
    m.w().seed(seed);
    m.addAdStack();
    m.soundEffects();
    music = &m.music();
    for (int n = 1; n <= 3; ++n) {
      auto& ch = m.imageObject("Character" + std::to_string(n)).add<eng::TweenPosition>();
      ch.from = {1500, 0, 0};
      ch.to = {0, 0, 0};
      ch.duration = 0.5f;
      auto& pop = m.imageObject("Popup" + std::to_string(n)).add<eng::TweenScale>();
      pop.from = {0, 0, 0};
      pop.to = {1, 1, 1};
      pop.duration = 0.3f;
      if (n > 1) {
        ch.setEnabled(false);
        pop.setEnabled(false);
      }
      m.imageObject("eyesClose" + std::to_string(n), false);
    }
    for (int a = 1; a <= 2; ++a) {
      auto& label = m.imageObject("DiseaseText" + std::to_string(a)).add<eng::TweenPosition>();
      label.from = {0, -500, 0};
      label.to = {0, -250, 0};
      label.duration = 0.4f;
      label.setEnabled(false);
    }
    m.runFor(1);  // patient 1 and its popup are in
    for (int n = 1; n <= 3; ++n) {
      tween<eng::TweenPosition>("Character", n).delay = kCharacterDelay;
      tween<eng::TweenScale>("Popup", n).delay = kPopupDelay;
    }
    loading = &m.loadingScreen();
    m.exitPopup(false);
    for (const char* name : {"SettingButton", "HomeButton", "SoundButton"})
      m.imageObject(name).setLocalPosition(kPanelAt);

    eng::Object& o = m.object("LevelSelection");
    o.setActive(false);
    screen = &o.add<SelectionScipt>();
    screen->loading = eng::Ref(*loading);
    const std::pair<const char*, const char*> buttons[] = {
        {"RightArrow", "RightArrowButton"}, {"LeftArrow", "LeftArrowButton"}, {"PlayButton", "LoadLevel"},
        {"BackButton", "backButton"},       {"SettingButton", "settingBtnClick"}, {"SoundButton", "musicButton"},
        {"SoundFxButton", "SoundButton"}};
    for (const auto& [name, handler] : buttons) {
      eng::Object* b = m.w().find(name);
      m.button(b ? *b : m.imageObject(name), o, "SelectionScipt", handler);
    }
    o.setActive(true);
    m.step();  // the scene starts
    started = m.now();
    m.buttonSounds();
  }

  template <class T>
  T& tween(const char* word, int n) {
    return *m.w().find(word + std::to_string(n))->get<T>();
  }
  float label(int a) { return tween<eng::TweenPosition>("DiseaseText", a).factor(); }
  bool eyesShut(int n) { return game::imageIsOn(*m.w().find("eyesClose" + std::to_string(n))); }

  double started = 0;
};

// The ailment on display: its label is in and still, the other is out.
void expectLabelSettled(SelectionScene& s) {
  const int shown = s.m.sv().SurgeryNumber;
  ASSERT_TRUE(shown == 1 || shown == 2) << shown;
  EXPECT_EQ(s.screen->SurgeryNo, shown);
  EXPECT_EQ(s.label(shown), 1.f);
  EXPECT_FALSE(s.tween<eng::TweenPosition>("DiseaseText", shown).enabled());
  EXPECT_EQ(s.label(3 - shown), 0.f);
}

TEST(Selection, StartDrawsAnAilmentShowsItsLabelAndAppliesTheMusicState) {
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    SelectionScene s({{"Music", stored}});
    EXPECT_EQ(s.music->isPlaying(), stored == 0);
    EXPECT_EQ(s.m.w().find("SoundButton")->get<eng::Image>()->sprite(),
              stored == 0 ? game::kSoundOnSprite : game::kSoundOffSprite);
    s.m.runFor(1);
    expectLabelSettled(s);
  }
}

// No wrap-around: at patient 1 the left arrow and at patient 3 the right arrow do nothing, not even a
// sound. The patients and popups that leave go, the one that arrives comes in.
TEST(Selection, ArrowsBrowseTheThreePatientsAndStopAtTheEnds) {
  SelectionScene s;
  auto at = [&](int shown) {
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(s.tween<eng::TweenPosition>("Character", n).factor(), n == shown ? 1.f : 0.f) << n;
      EXPECT_EQ(s.tween<eng::TweenScale>("Popup", n).factor(), n == shown ? 1.f : 0.f) << n;
    }
  };
  EXPECT_TRUE(s.m.click("LeftArrow"));
  s.m.runFor(2);
  EXPECT_EQ(s.screen->characterNo, 1);
  EXPECT_EQ(s.m.buttonSounds(), 0u);
  at(1);

  for (int press = 1; press <= 3; ++press) {
    EXPECT_TRUE(s.m.click("RightArrow"));
    s.m.runFor(2);
  }
  EXPECT_EQ(s.screen->characterNo, 3);
  EXPECT_EQ(s.m.buttonSounds(), 2u) << "the third press is ignored";
  at(3);
  expectLabelSettled(s);

  for (int press = 1; press <= 3; ++press) {
    EXPECT_TRUE(s.m.click("LeftArrow"));
    s.m.step();
  }
  s.m.runFor(2);
  EXPECT_EQ(s.screen->characterNo, 1);
  EXPECT_EQ(s.m.buttonSounds(), 2u);
  at(1);
  expectLabelSettled(s);
}

// However the arrows are pressed (slowly, while the labels move, one frame after a label has left), once
// the labels have settled the label on display is that of the drawn ailment, and play stores the patient
// on display.
TEST(Selection, TheLabelOnDisplayIsTheDrawnAilmentAfterSettling) {
  // Presses ('R', 'L') and waits in hundredths of a second ('0'-'9' tens of hundredths, '.' one frame).
  const char* sequences[] = {"R9L9R9L", "R.L.R.R", "R2L3R1L2R", "RRRLLL", "R4.L4.R4.", "R41L41R41L"};
  std::set<int> drawn;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    for (const char* seq : sequences) {
      SCOPED_TRACE(std::string(seq) + " seed " + std::to_string(seed));
      SelectionScene s({}, seed);
      s.m.runFor(0.5);
      drawn.insert(s.m.sv().SurgeryNumber);
      for (const char* c = seq; *c; ++c) {
        if (*c == 'R' || *c == 'L') {
          s.m.click(*c == 'R' ? "RightArrow" : "LeftArrow");
          drawn.insert(s.m.sv().SurgeryNumber);
          ASSERT_TRUE(s.m.sv().SurgeryNumber == 1 || s.m.sv().SurgeryNumber == 2);
        } else if (*c == '.') {
          s.m.step();
        } else {
          s.m.runFor((*c - '0') * 0.1);
        }
      }
      s.m.runFor(3);
      expectLabelSettled(s);
      EXPECT_TRUE(s.m.click("PlayButton"));
      EXPECT_EQ(s.m.sv().CharacterSelect, s.screen->characterNo);
    }
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2})) << "both ailments come up, nothing else";
}

// A patient that leaves goes at once, its popup too; the one that arrives waits the delay its scene
// gives it, however often it has left before.
TEST(Selection, LeavingPatientsGoAtOnceAndArrivingOnesWaitTheirDelay) {
  SelectionScene s;
  for (const char* arrow : {"RightArrow", "LeftArrow", "RightArrow"}) {
    SCOPED_TRACE(arrow);
    const int from = s.screen->characterNo;
    EXPECT_TRUE(s.m.click(arrow));
    const int to = s.screen->characterNo;
    s.m.runFor(0.1);
    EXPECT_LT(s.tween<eng::TweenPosition>("Character", from).factor(), 1.f);
    EXPECT_LT(s.tween<eng::TweenScale>("Popup", from).factor(), 1.f);
    EXPECT_EQ(s.tween<eng::TweenPosition>("Character", to).factor(), 0.f);
    s.m.runFor(kCharacterDelay);
    EXPECT_GT(s.tween<eng::TweenPosition>("Character", to).factor(), 0.f);
    EXPECT_EQ(s.tween<eng::TweenScale>("Popup", to).factor(), 0.f);
    s.m.runFor(kPopupDelay - kCharacterDelay);
    EXPECT_GT(s.tween<eng::TweenScale>("Popup", to).factor(), 0.f);
    s.m.runFor(2);
  }
}

// Play: the back key locks, the patient is stored, the loading screen shows; 2.75 s later the LOADING_2
// interstitial is asked for, and 1 s after that the level number becomes 1 right before "Gameplay1"
// loads.
TEST(Selection, PlayStartsTheFirstTreatmentThroughTheLoadingScreen) {
  SelectionScene s;
  s.m.runFor(3.5);
  ASSERT_FALSE(game::Exit::of(s.m.w()).stopAtLoading);
  s.m.click("RightArrow");
  s.m.runFor(1);
  s.m.buttonSounds();
  const double pressed = s.m.now();
  EXPECT_TRUE(s.m.click("PlayButton"));
  EXPECT_EQ(s.m.sv().CharacterSelect, 2);
  EXPECT_TRUE(game::Exit::of(s.m.w()).stopAtLoading);
  EXPECT_TRUE(s.loading->activeSelf());
  s.m.step();
  EXPECT_EQ(s.m.buttonSounds(), 1u);

  s.m.runUntil(pressed + 3.74);
  EXPECT_EQ(SelectionScipt::of(s.m.w()).levelNo, 0);
  EXPECT_TRUE(s.m.scenes.loads.empty());
  s.m.runFor(1);
  ASSERT_EQ(s.m.scenes.loads.size(), 1u);
  EXPECT_EQ(s.m.scenes.loads[0].scene, "Gameplay1");
  EXPECT_NEAR(s.m.scenes.loads[0].time - pressed, 3.75, 1e-6);
  EXPECT_EQ(s.m.scenes.loads[0].levelNo, 1);
  ASSERT_TRUE(s.m.when("mediation", "showInterstitial", "Gameplay"));
  EXPECT_NEAR(*s.m.when("mediation", "showInterstitial") - pressed, 2.75, 1e-6);
  EXPECT_EQ(s.m.interstitialShows(), 1u);
  EXPECT_TRUE(s.m.events().empty());
  EXPECT_TRUE(game::Exit::of(s.m.w()).stopAtLoading);
}

// Back: the back key locks, the music object and whichever ad partner objects exist go, and the main
// menu loads at once.
TEST(Selection, BackLoadsTheMainMenuWhateverAdPartnerObjectsExist) {
  const std::vector<std::vector<const char*>> rows = {{}, {"AdPartnerTracker"}, {"AdPartnerPanel"},
                                                      {"AdPartnerTracker", "AdPartnerPanel"}};
  for (const auto& present : rows) {
    SCOPED_TRACE(present.size());
    SelectionScene s;
    s.m.runFor(4);
    for (const char* name : present) s.m.object(name);
    EXPECT_TRUE(s.m.click("BackButton"));
    EXPECT_TRUE(game::Exit::of(s.m.w()).stopAtLoading);
    s.m.step();
    ASSERT_EQ(s.m.scenes.loads.size(), 1u);
    EXPECT_EQ(s.m.scenes.loads[0].scene, "MainMenu");
    for (const char* name : {"BackgroundMusic", "AdPartnerTracker", "AdPartnerPanel"})
      EXPECT_EQ(s.m.w().find(name), nullptr) << name;
    EXPECT_EQ(s.m.a.log.count("AdPartnerTracker"), 0u);
  }
}

// The settings button unfolds the panel (home at once, music 0.4 s later), then folds it (music after
// 0.2 s, home after 0.4 s), each move taking 0.2 s; it refuses presses until the later one has arrived.
TEST(Selection, SettingsPanelUnfoldsAndFoldsAndRefusesPressesWhileMoving) {
  SelectionScene s;
  eng::Object& home = *s.m.w().find("HomeButton");
  eng::Object& sound = *s.m.w().find("SoundButton");
  eng::Button& setting = *s.m.w().find("SettingButton")->get<eng::Button>();
  struct Move {
    eng::Vec3 home, sound;
    double homeDelay, soundDelay;
  };
  for (const Move& mv : {Move{{0, -100, 0}, {0, -200, 0}, 0, 0.4}, Move{kPanelAt, kPanelAt, 0.4, 0.2}}) {
    SCOPED_TRACE(mv.homeDelay);
    const eng::Vec3 homeFrom = home.localPosition(), soundFrom = sound.localPosition();
    EXPECT_TRUE(s.m.click("SettingButton"));
    const double t0 = s.m.now() + 0.01;  // the frame that takes the press
    const double done = t0 + std::max(mv.homeDelay, mv.soundDelay) + 0.2;
    while (s.m.now() < done + 0.05) {
      s.m.step();
      const double t = s.m.now() + 1e-9;
      if (t < t0 + mv.homeDelay) EXPECT_EQ(home.localPosition(), homeFrom) << t - t0;
      if (t >= t0 + mv.homeDelay + 0.2) EXPECT_EQ(home.localPosition(), mv.home) << t - t0;
      if (t < t0 + mv.soundDelay) EXPECT_EQ(sound.localPosition(), soundFrom) << t - t0;
      if (t >= t0 + mv.soundDelay + 0.2) EXPECT_EQ(sound.localPosition(), mv.sound) << t - t0;
      EXPECT_EQ(setting.interactable(), t >= done) << t - t0;
      if (t < done && s.m.now() + 0.02 < done) EXPECT_FALSE(setting.click()) << "refused while the panel moves";
    }
    EXPECT_EQ(home.get<eng::TweenPosition>(), nullptr);
    EXPECT_EQ(sound.get<eng::TweenPosition>(), nullptr);
  }
  EXPECT_TRUE(s.screen->settingClick);
  EXPECT_EQ(s.m.buttonSounds(), 2u);
}

// The music button toggles the music with its sound and sprite; the sound-effects switch flips "Sound"
// silently.
TEST(Selection, MusicAndSoundSwitches) {
  SelectionScene s;
  EXPECT_TRUE(s.m.click("SoundButton"));
  s.m.step();
  EXPECT_FALSE(s.music->isPlaying());
  EXPECT_EQ(s.m.a.settings->getInt("Music", -1), 1);
  EXPECT_EQ(s.m.w().find("SoundButton")->get<eng::Image>()->sprite(), game::kSoundOffSprite);
  EXPECT_EQ(s.m.buttonSounds(), 1u);
  EXPECT_TRUE(s.m.click("SoundFxButton"));
  s.m.step();
  EXPECT_EQ(s.m.a.settings->getInt("Sound", -1), 1);
  EXPECT_TRUE(s.m.click("SoundFxButton"));
  EXPECT_EQ(s.m.a.settings->getInt("Sound", -1), 0);
  s.m.step();
  EXPECT_EQ(s.m.buttonSounds(), 0u);
}

// The patient on display blinks every 2 s from 1.5 s after the start (closed 0.3 s). A patient that
// leaves while its eyes are shut opens them, so it never comes back with its eyes closed.
TEST(Selection, ThePatientOnDisplayBlinks) {
  SelectionScene s;
  s.m.runUntil(s.started + 1.49);
  EXPECT_FALSE(s.eyesShut(1));
  s.m.runUntil(s.started + 1.5);
  EXPECT_TRUE(s.eyesShut(1));
  s.m.runUntil(s.started + 1.8);
  EXPECT_FALSE(s.eyesShut(1));
  s.m.runUntil(s.started + 3.5);
  EXPECT_TRUE(s.eyesShut(1));
  s.m.runFor(0.1);
  s.m.click("RightArrow");
  s.m.runUntil(s.started + 3.8);
  EXPECT_FALSE(s.eyesShut(1)) << "patient 1 left with its eyes shut and opened them";
  EXPECT_FALSE(s.eyesShut(2));
  s.m.runUntil(s.started + 5.5);
  EXPECT_TRUE(s.eyesShut(2));
  EXPECT_FALSE(s.eyesShut(1));
}

}  // namespace
