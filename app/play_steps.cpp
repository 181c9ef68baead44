#include "app/play_steps.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "app/describe.h"
#include "app/session.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace app {

Name::Name(const char* text) : leg(text), hand(text) {
  const auto slash = leg.find('/');
  if (slash == std::string::npos) return;
  hand = leg.substr(slash + 1);
  leg.resize(slash);
}

const std::string& Name::in(eng::World& w) const {
  return game::StaticVariables::of(w).SurgeryNumber == 1 ? leg : hand;
}

namespace {

std::vector<std::string> splitOn(const std::string& text, const std::string& sep) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + sep.size())
    out.push_back(text.substr(from, at - from));
  out.push_back(text.substr(from));
  return out;
}

}  // namespace

Condition::Condition(const char* text) : text_(text) {
  static const std::pair<const char*, Word> kWords[] = {
      {"flag", Word::Flag},       {"shown", Word::Shown},     {"image", Word::Image},
      {"free", Word::Free},       {"locked", Word::Locked},   {"settled", Word::Settled},
      {"turned", Word::Turned},   {"above", Word::Above},     {"pressable", Word::Pressable}};
  for (const std::string& alternative : splitOn(text_, " or ")) {
    std::vector<Test>& all = any_.emplace_back();
    for (const std::string& part : splitOn(alternative, " and ")) {
      std::istringstream in(part);
      std::string word, name;
      Test t;
      in >> word;
      if (word == "not") {
        t.negated = true;
        in >> word;
      }
      bool known = false;
      for (const auto& [w, kind] : kWords)
        if (word == w) {
          t.word = kind;
          known = true;
        }
      in >> name;
      t.name = Name(name.c_str());
      if (t.word == Word::Turned || t.word == Word::Above) in >> t.number;
      if (t.word == Word::Flag) t.flag = game::StaticVariables::flag(name);
      std::string rest;
      if (!known || name.empty() || in.fail() || (in >> rest) || (t.word == Word::Flag && !t.flag))
        throw std::logic_error("the play step condition '" + text_ + "' does not read at '" + part + "'");
      all.push_back(std::move(t));
    }
  }
}

bool Condition::holds(Session& s) const {
  for (const auto& all : any_) {
    bool every = true;
    for (const Test& t : all)
      if (holds(t, s) == t.negated) {
        every = false;
        break;
      }
    if (every) return true;
  }
  return false;
}

bool Condition::holds(const Test& t, Session& s) const {
  eng::World& w = s.world();
  const std::string& name = t.name.in(w);
  switch (t.word) {
    case Word::Flag:
      return game::StaticVariables::of(w).*t.flag;
    case Word::Free:
    case Word::Locked: {
      const eng::Object* o = w.find(name);
      return o && o->compareTag(t.word == Word::Free ? "Untagged" : "NotMove");
    }
    default:
      break;
  }
  eng::Object* o = s.findActive(name);
  if (!o) return false;
  switch (t.word) {
    case Word::Image: {
      auto* img = o->get<eng::Image>();
      return img && img->enabled();
    }
    case Word::Settled: {  // a once-tween switches itself off at its end
      auto* tween = o->get<eng::TweenPosition>();
      return !tween || !tween->enabled();
    }
    case Word::Turned: {
      const float off = std::fmod(std::abs(o->localEulerAngles().z - t.number), 360.f);
      return off < 0.5f || off > 359.5f;
    }
    case Word::Above:
      return o->anchoredPosition().y > t.number;
    case Word::Pressable: {  // popped in to its full size (from nothing), and on top at its centre
      const eng::UiSystem* ui = eng::uiOf(w);
      const auto* popIn = o->get<eng::TweenScale>();
      return ui && !(popIn && popIn->enabled()) && ui->hitTest(s.canvasToScreen(centreOf(*o))) == o;
    }
    default:
      return true;  // shown
  }
}

std::string PlayStep::line() const {
  if (!report.empty()) return report;
  static const char* const kActs[] = {"wait", "tap", "drag", "rub", "cut", "push"};
  std::string out = kActs[static_cast<int>(act)];
  if (act == Act::Wait) return out + " " + until.text();
  out += " " + thing.text();
  if (!place.empty()) out += " " + place.text();
  return out;
}

int ScreenPlay::find(const std::string& step, std::size_t from) const {
  for (std::size_t i = from; i < steps.size(); ++i)
    if (steps[i].line() == step) return static_cast<int>(i);
  return -1;
}

namespace {

PlayStep wait(const char* until, std::string what, double timeout = 30) {
  PlayStep s;
  s.until = until;
  s.what = std::move(what);
  s.timeout = timeout;
  return s;
}

PlayStep tap(const char* thing, const char* until, std::string what, double timeout = 30) {
  PlayStep s = wait(until, std::move(what), timeout);
  s.act = Act::Tap;
  s.thing = thing;
  return s;
}

PlayStep drag(const char* thing, const char* place, const char* until, std::string what) {
  PlayStep s = wait(until, std::move(what));
  s.act = Act::Drag;
  s.thing = thing;
  s.place = place;
  return s;
}

PlayStep reported(PlayStep s, std::string report) {
  s.report = std::move(report);
  return s;
}

std::vector<PlayStep> checkup() {
  const char* limb = "LegColl/HandColl";  // the limb of the ailment
  PlayStep weigh = tap("WeighButton", "image NextWeightScreen", "the weighing to end");
  weigh.skip = "image NextWeightScreen";
  PlayStep next = tap("NextWeightScreen", "shown CheckupScreen", "the check-up to open", 2);
  next.skip = "shown CheckupScreen";
  // The x-ray: bring the machine in, scan, done; the machine goes back up.
  PlayStep xrayIn = tap("XrayBtn", "settled XrayTool and settled XrayAngle1", "the x-ray machine to come down", 5);
  xrayIn.skip = "locked XrayBtn";
  PlayStep scan = tap("XrayStartButton", "image DoneButton", "the scan to end", 5);
  scan.skip = "not image XrayStartButton";
  // The plunger pushed up to the top once the injection has turned in.
  PlayStep plunger = wait("not shown InjectionObj", "the plunger to reach the top", 2);
  plunger.act = Act::Push;
  plunger.thing = "Plunger";
  plunger.strokes = 120;
  plunger.by = {0, 2};
  return {
      wait("image WeighButton", "the weigh button"),
      reported(weigh, "weigh"),
      wait("settled NextWeightScreen", "the next button to pop up"),
      next,
      wait("free TemperatureBtn", "the thermometer to be usable"),
      drag("TemperatureBtn", "TemperatueColl", "locked TemperatureBtn", "the thermometer"),
      reported(wait("image Tick1", "the temperature reading"), "thermometer"),
      wait("free BpBtn", "the cuff to be unlocked"),
      drag("BpBtn", "HandColl", "locked BpBtn", "the cuff"),
      reported(wait("image Tick2", "the blood-pressure reading"), "bloodpressure"),
      wait("free XrayBtn", "the x-ray to be unlocked"),
      xrayIn,
      scan,
      tap("DoneButton", "image Tick3", "the x-ray machine to go", 2),
      reported(wait("settled XrayTool", "the x-ray machine to be away"), "xray"),
      wait("free InjectionBtn", "the injection to be unlocked"),
      drag("InjectionBtn", limb, "flag InjectionFillingReady", "the injection to be placed"),
      wait("turned InjectionObj 320", "the injection to turn in", 3),
      reported(plunger, "injection"),
      wait("free TopLightOff", "the lamp to be unlocked"),
      reported(drag("TopLightOff", limb, "locked TopLightOff", "the lamp"), "light"),
      wait("image NextGameplay1", "the next button to show"),
  };
}

std::vector<PlayStep> wound() {
  std::vector<PlayStep> out;
  auto add = [&out](PlayStep s) { out.push_back(std::move(s)); };
  // Ointment: lay the cotton on the wound, then rub it across the graze and back until the layer is full.
  add(wait("free trayCotton and shown trayCotton", "the cotton to be usable"));
  PlayStep rub = wait("flag oitmentBool", "the ointment to be rubbed in");
  rub.act = Act::Rub;
  rub.thing = "trayCotton";
  rub.place = "oitment";
  rub.glide = 10;
  rub.strokes = 60;
  rub.by = {90, 0};
  add(reported(rub, "ointment"));
  // Knife: lay it on the cut line, then draw it down until the cut is made.
  add(wait("free trayKnife or flag knifeBool", "the knife to be unlocked"));
  PlayStep cut = wait("not shown trayKnife", "the cut to be finished");
  cut.act = Act::Cut;
  cut.thing = "trayKnife";
  cut.place = "knifeCollider";
  cut.laid = "flag knifeBool";
  cut.laidWhat = "the knife to reach the cut line";
  cut.strokes = 400;
  cut.by = {0, -1.5f};
  add(reported(cut, "knife"));
  // The two scissor halves.
  add(wait("free trayScissor2", "the first scissor half to be unlocked"));
  add(reported(drag("trayScissor2", "scissor2Collider", "flag scissor1Bool", "the first scissor half to be laid"),
               "scissor2"));
  add(wait("free trayScissor1", "the second scissor half to be unlocked"));
  add(reported(drag("trayScissor1", "scissor1Collider", "flag scissor2Bool", "the second scissor half to be laid"),
               "scissor1"));
  // The camera, which opens the bone view.
  add(wait("free trayCamera", "the camera to be unlocked"));
  add(drag("trayCamera", "cameraCollider", "flag cameraBool", "the camera shot"));
  add(reported(wait("shown ThirdScreen", "the bone view to open"), "camera"));
  // Three bones with the clamp, in order.
  for (const std::string n : {"1", "2", "3"}) {
    const std::string bone = "bone" + n, flag = "flag bone" + n + "Surgery";
    add(wait("free Tool1clamp and image circleHint3", "the clamp to be ready for " + bone));
    add(reported(drag("Tool1clamp", bone.c_str(), flag.c_str(), bone + " to be set"), bone));
  }
  // The dropper: lay it over the wound, then three drops, one at a time.
  add(wait("free dropperTray", "the dropper to be unlocked"));
  add(reported(drag("dropperTray", "dropperCollide", "flag dropperCollide", "the dropper to be laid"), "dropper"));
  for (const std::string n : {"1", "2", "3"}) {
    PlayStep drop = tap("dropper", "not flag dropperCollide", "drop " + n + " to fall", 2);
    drop.ready = "flag dropperCollide";
    drop.readyWhat = "the dropper to be ready for drop " + n;
    add(reported(drop, "drop" + n));
  }
  add(wait("not shown ThirdScreen", "the bone view to close"));
  // Four stitches with the needle, in order; the first waits for the needle to slide in to its place.
  for (const std::string n : {"1", "2", "3", "4"}) {
    const std::string spot = "stichCollider" + n, flag = "flag stichBool" + n;
    add(wait(n == "1" ? "free needle and settled needle and above needle -700" : "free needle",
             "the needle to be ready for stitch " + n));
    add(reported(drag("needle", spot.c_str(), flag.c_str(), "stitch " + n), "stitch" + n));
  }
  add(wait("image NextGameplay2", "the next button to show"));
  return out;
}

// The bandage onto the ailment's target, then the clip once the bandage has unlocked it; done when the
// game-complete control has popped in.
std::vector<PlayStep> dressing() {
  const char* target = "legColl/HandCollider";
  return {
      wait("free bandageMove and image bandageMove", "the bandage to be usable"),
      reported(drag("bandageMove", target, "image legBandage/HandBandage", "the bandage to be laid"), "bandage"),
      wait("free legClip", "the clip to be unlocked"),
      reported(drag("legClip", target, "shown Celebration", "the clip to be laid"), "clip"),
      wait("pressable GameCompleteButton", "the game-complete control to show"),
  };
}

}  // namespace

const std::vector<ScreenPlay>& treatmentScreens() {
  static const std::vector<ScreenPlay> screens = {{"Gameplay1", checkup(), "NextGameplay1"},
                                                  {"GamePlay2", wound(), "NextGameplay2"},
                                                  {"GamePlay3", dressing(), "GameCompleteButton"}};
  return screens;
}

const ScreenPlay* screenPlay(const std::string& scene) {
  for (const ScreenPlay& s : treatmentScreens())
    if (s.scene == scene) return &s;
  return nullptr;
}

}  // namespace app
