// The autoplay of the whole game: from the splash through the menu and the selection to the end of a
// treatment and back, any number of rounds, through the pointer only.
#include <iostream>

#include "app/autoplay.h"
#include "app/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/screens/main_menu_script.h"
#include "game/screens/selection_scipt.h"
#include "game/state/static_variables.h"

namespace app {

using game::StaticVariables;

namespace {

constexpr int kPatients = 3;
constexpr int kMaxDraws = 60;  // arrow trips that may be needed to draw a chosen ailment

// Whether a tween of the named object is still moving.
template <class T>
bool moving(eng::World& w, const std::string& name) {
  eng::Object* o = w.find(name);
  const T* t = o ? o->get<T>() : nullptr;
  return t && t->enabled();
}

}  // namespace

bool Autoplayer::tap(const std::string& name) {
  if (!press(name)) return false;
  release();
  return true;
}

bool Autoplayer::waitForScene(const std::string& scene) {
  return waitUntil([&] { return s_.world().sceneName() == scene && !s_.world().loadPending(); },
                   "the scene " + scene, 60);
}

// The dialog is up when the game starts without a stored answer; ads may cover it first.
bool Autoplayer::answerConsent(const std::string& consent) {
  const std::string button = consent == "yes" ? "ConsentYes" : consent == "decline" ? "ConsentDecline" : "ConsentNo";
  if (!waitUntil([&] { return active("ConsentDialog") || s_.world().sceneName() != "Splash"; },
                 "the consent dialog or the main menu", 60))
    return false;
  if (!active("ConsentDialog")) return true;  // answered on an earlier run
  if (!attempt([&] {
        if (!tap(button)) return false;
        return waitUntil([&] { return !active("ConsentDialog"); }, "the consent dialog to close", 5);
      }))
    return false;
  step("consent");
  return true;
}

bool Autoplayer::playMenu() {
  if (!waitForScene("MainMenu")) return false;
  auto armed = [&] {
    auto* menu = s_.world().findComponent<game::MainMenuScript>();
    return menu && !menu->playClick;
  };
  if (!waitUntil(armed, "the play button to be armed")) return false;
  if (!attempt([&] {
        if (!tap("PlayButton")) return false;
        return waitUntil([&] { return !armed(); }, "the play button to take the press", 2);
      }))
    return false;
  step("menu");
  return true;
}

// One arrow press, then the wait until the patient, its name and its ailment label have settled.
bool Autoplayer::browse(const std::string& arrow) {
  auto* sel = s_.world().findComponent<game::SelectionScipt>();
  const int before = sel ? sel->characterNo : 0;
  if (!attempt([&] {
        if (!tap(arrow)) return false;
        return waitUntil([&] { return sel && sel->characterNo != before; }, "the arrow " + arrow + " to browse", 2);
      }))
    return false;
  return waitUntil(
      [&] {
        eng::World& w = s_.world();
        for (int n = 1; n <= kPatients; ++n)
          if (moving<eng::TweenPosition>(w, "Character" + std::to_string(n)) ||
              moving<eng::TweenScale>(w, "Popup" + std::to_string(n)))
            return false;
        for (int a = 1; a <= 2; ++a)
          if (moving<eng::TweenPosition>(w, "DiseaseText" + std::to_string(a))) return false;
        eng::Object* label = w.find("DiseaseText" + std::to_string(StaticVariables::of(s_.world()).SurgeryNumber));
        auto* t = label ? label->get<eng::TweenPosition>() : nullptr;
        return t && t->factor() >= 1;
      },
      "the patients to settle after " + arrow);
}

bool Autoplayer::choosePatient(int patient, int ailment) {
  if (!waitForScene("LevelSelection")) return false;
  auto* sel = s_.world().findComponent<game::SelectionScipt>();
  if (!sel) {
    out_ << "stuck: the selection screen has no SelectionScipt\n";
    return false;
  }
  while (sel->characterNo < patient)
    if (!browse("RightArrow")) return false;
  while (sel->characterNo > patient)
    if (!browse("LeftArrow")) return false;
  // Each patient shown gets a new draw: step away and back until the ailment is the one asked for.
  const std::string away = patient < kPatients ? "RightArrow" : "LeftArrow";
  const std::string back = patient < kPatients ? "LeftArrow" : "RightArrow";
  for (int trip = 0; ailment && StaticVariables::of(s_.world()).SurgeryNumber != ailment; ++trip) {
    if (trip == kMaxDraws) {
      out_ << "stuck: ailment " << ailment << " was not drawn in " << kMaxDraws << " trips (scene "
           << s_.world().sceneName() << ")\n";
      return false;
    }
    if (!browse(away) || !browse(back)) return false;
  }
  picture("patient");  // the patient and its ailment, chosen
  if (!attempt([&] {
        if (!tap("SelectionPlay")) return false;
        return waitUntil([&] { return active("Loading") != nullptr; }, "the loading screen", 2);
      }))
    return false;
  step("selection");
  return true;
}

bool Autoplayer::playGame(const std::string& consent, int patient, int ailment, int rounds) {
  reportScenes_ = true;
  lastScene_.clear();
  started_ = s_.world().clock().gameTime;
  out_ << "scene " << (lastScene_ = s_.world().sceneName()) << "\n";
  if (!answerConsent(consent) || !playMenu()) return false;
  int chosen = patient ? patient : 1;
  for (int round = 1; round <= rounds; ++round) {
    if (!choosePatient(chosen, ailment)) return false;
    const int treated = StaticVariables::of(s_.world()).CharacterSelect;
    const int drawn = StaticVariables::of(s_.world()).SurgeryNumber;
    for (const ScreenPlay& sc : treatmentScreens()) {
      if (!waitForScene(sc.scene) || !playSteps(sc)) return false;
      picture("next");
      const std::string& leaving = sc.scene;
      if (!attempt([&] {
            if (!tap(sc.leave)) return false;
            return waitUntil([&] { return s_.world().sceneName() != leaving; },
                             "the control " + sc.leave + " to leave " + leaving, 10);
          }))
        return false;
    }
    if (!waitForScene("LevelSelection")) return false;
    if (round == rounds) {
      out_ << "completed patient=" << treated << " ailment=" << drawn << " rounds=" << rounds
           << " seconds=" << formatNumber(s_.world().clock().gameTime - started_) << "\n";
      return true;
    }
    if (!patient) chosen = chosen % kPatients + 1;
  }
  return true;
}

int runGameAutoplay(const Options& opts, ShotFn shot) {
  Session s(opts);
  std::vector<std::string> errors;
  if (!s.start(errors)) {
    for (auto& e : errors) std::cerr << e << "\n";
    return 2;
  }
  Autoplayer player(s, std::cout);
  player.setAfterStep(picturesInto(opts.shots, shot));
  return player.playGame(opts.consent, opts.patient.value_or(0), opts.ailment.value_or(0), opts.rounds) ? 0 : 1;
}

}  // namespace app
