#include "game/tools/touch_tools.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "game/audio/music.h"
#include "game/audio/sound_effect_play.h"
#include "game/common/scene_helpers.h"
#include "game/common/tween_helpers.h"
#include "game/screens/exit.h"
#include "game/state/static_variables.h"
#include "game/state/tray_homes.h"

namespace game {

namespace {

using eng::Vec2;
using eng::Vec3;

// The tools that a release off their target (and the clamp, after each bone) puts back where the scene
// laid them.
constexpr std::array<std::string_view, 7> kTrayTools = {"trayCotton", "trayKnife", "trayCamera", "needle",
                                                        "Tool1clamp", "bandageMove", "TopLightOff"};

// Knife travel and incision growth per downward drag event at the cut line.
constexpr float kKnifeStep = 3.4f;
constexpr float kCutGrowth = 0.0062f;

void drawOnTop(const eng::Ref& r) {
  if (eng::Object* o = r.get()) o->setAsLastSibling();
}

void imageOn(const eng::Ref& r) {
  if (eng::Object* o = r.get()) game::imageOn(*o);
}

void imageOff(const eng::Ref& r) {
  if (eng::Object* o = r.get()) game::imageOff(*o);
}

void childImages(eng::Object& parent, std::initializer_list<std::size_t> indices, bool on) {
  for (std::size_t i : indices)
    if (eng::Object* c = parent.child(i)) setImage(*c, on);
}

}  // namespace

const eng::ComponentInfo& TouchTools::typeInfo() {
  static const eng::ComponentInfo info =
      eng::Declare<TouchTools>("TouchTools")
          .handler("BeginDrag", &TouchTools::BeginDrag)
          .handler("Drag", &TouchTools::Drag)
          .handler("EndDrag", &TouchTools::EndDrag)
          .handler("dropperPointerDown", &TouchTools::dropperPointerDown)
          .handler("dropperAnimFinished", &TouchTools::dropperAnimFinished)
          .handler("musicButton", &TouchTools::musicButton)
          .handler("injectionFillingDrag", &TouchTools::injectionFillingDrag)
          .handler("XrayPointerDown", &TouchTools::XrayPointerDown)
          .handler("XrayStartButton", &TouchTools::XrayStartButton)
          .call("XrayAnimation", &TouchTools::XrayAnimation)
          .call("XrayAnimStop", &TouchTools::XrayAnimStop)
          .handler("XrayDoneButton", &TouchTools::XrayDoneButton)
          .handler("ToolMovingBack", &TouchTools::ToolMovingBack)
          .method("LevelTimer", eng::kHandler | eng::kCall | eng::kMessage, &TouchTools::LevelTimer)
          .handler("settingBtnClick", &TouchTools::settingBtnClick)
          .handler("settingBtnClick2", &TouchTools::settingBtnClick2)
          .handler("settigAnimFinish", &TouchTools::settigAnimFinish)
          .handler("HomeButtonClick", &TouchTools::HomeButtonClick)
          .handler("buttonSound", &TouchTools::buttonSound)
          .handler("RestartButtonClick", &TouchTools::RestartButtonClick)
          .handler("NextButtonClick", &TouchTools::NextButtonClick)
          .method("NextButtonActive", eng::kHandler | eng::kCall | eng::kMessage, &TouchTools::NextButtonActive)
          .handler("GameComplete", &TouchTools::GameComplete)
          .routine("MoveBack", &TouchTools::MoveBack)
          .field("imageToMove", &TouchTools::imageToMove)
          .field("lastTouchPosition", &TouchTools::lastTouchPosition)
          .field("dropperCount", &TouchTools::dropperCount)
          .field("ThirdScreen", &TouchTools::ThirdScreen)
          .field("exit", &TouchTools::exit)
          .field("clockTime", &TouchTools::clockTime)
          .field("settingClick", &TouchTools::settingClick)
          .field("myString", &TouchTools::myString)
          .field("cutHintAt", &TouchTools::cutHintAt)
          .field("cutHintFrom", &TouchTools::cutHintFrom)
          .field("cutHintTo", &TouchTools::cutHintTo)
          .field("xrayLegAt", &TouchTools::xrayLegAt)
          .needs({"SoundEffects", "BackgroundMusic", "SoundButton"})
          .needsWhen("SettingButton", {"HomeButton"})
          .needsWhen("TemperatureBtn", {"ThermometerCard", "EmptyBtn", "pointHand"})
          .needsWhen("BpBtn", {"BpTool", "EmptyBtn", "pointHand"})
          .needsWhen("InjectionBtn", {"InjectionObj", "EmptyBtn", "pointHand"})
          .needsWhen("InjectionBtn", {"StarParticles", "TopLightOff", "Tick4"})
          .needsWhen("XrayBtn", {"XrayTool", "xray", "XrayAngle1", "XrayAngle2", "Laser", "DoneButton", "Tick3",
                                 "InjectionBtn"})
          .needsWhen("TopLightOff", {"pointHand"})
          .needsWhen("CottonBtn", {"EmptyBtn", "hint"})
          .needsWhen("HandBtn", {"EmptyBtn", "hint"})
          .needsWhen("trayCotton", {"ToolHint", "pointHand", "AppliedHint"})
          .needsWhen("trayKnife", {"cut", "hintKnife", "ToolHint", "AppliedHint", "trayScissor2"})
          .needsWhen("trayScissor1", {"scissor1", "ToolHint", "AppliedHint"})
          .needsWhen("trayScissor2", {"scissor2", "ToolHint", "AppliedHint"})
          .needsWhen("trayCamera", {"ToolHint", "AppliedHint"})
          .needsWhen("needle", {"ToolHint", "circleHint"})
          .needsWhen("Tool1clamp", {"ToolHint2"})
          .needsWhen("dropperTray", {"dropper", "dropperbottleOpen", "ToolHint2", "drop", "BoneTreatmentBg",
                                     "trayItems", "needle"})
          .needsWhen("bandageMove", {"AppliedHint", "AppliedHint2", "ToolHint"})
          .needsWhen("legClip", {"ClipMove1", "ClipMove2", "AppliedHint", "AppliedHint2", "ToolHint"})
          .build();
  return info;
}

void TouchTools::awake() {
  TrayHomes::of(world()).take(world(), kTrayTools);
  if (const eng::Object* drop = world().find("drop")) dropFrom_ = drop->localPosition();
}

void TouchTools::start() {
  eng::Object& sfx = world().need("SoundEffects", this);
  effectsObject_ = eng::Ref(sfx);
  MSState = sfx.get<SoundEffectPlay>();
  MSource = sfx.get<eng::AudioSource>();
  if (!exitComponent())
    if (Exit* e = world().findComponent<Exit>()) exit = eng::Ref(e->object());
  applyMusicState(world(), true, this);
}

SoundEffectPlay* TouchTools::effects() {
  eng::Object* o = effectsObject_.get();
  MSState = o ? o->get<SoundEffectPlay>() : nullptr;
  return MSState;
}

void TouchTools::BeginDrag(eng::Object& image) {
  StaticVariables& sv = StaticVariables::of(world());
  if (image.compareTag(kNotMove)) return;
  eng::World& w = world();
  const std::string_view name = image.name();
  auto need = [&](std::string_view n) -> eng::Object& { return w.need(n, this); };
  // The check-up tools: a card follows the finger while "EmptyBtn" covers the tray place.
  auto takeCard = [&](std::string_view card) {
    imageToMove = eng::Ref(need(card));
    anchored(w, "EmptyBtn", image.localPosition().xy(), this);
    game::imageOn(w, "EmptyBtn", this);
    game::imageOn(w, "pointHand", this);
    imageOn(imageToMove);
    drawOnTop(imageToMove);
  };
  auto takeScissors = [&](std::string_view inHand) {
    game::imageOff(image);
    drawOnTop(imageToMove);  // the tool dragged before, if any
    imageToMove = eng::Ref(need(inHand));
    imageOn(imageToMove);
    game::imageOff(w, "ToolHint", this);
    game::imageOn(w, "AppliedHint", this);
  };
  const char* appliedHint = sv.SurgeryNumber == 1 ? "AppliedHint" : "AppliedHint2";
  if (std::find(kTrayTools.begin(), kTrayTools.end(), name) != kTrayTools.end()) TrayHomes::of(w).keep(image);

  if (name == "TemperatureBtn") {
    takeCard("ThermometerCard");
  } else if (name == "BpBtn") {
    takeCard("BpTool");
  } else if (name == "InjectionBtn") {
    imageToMove = eng::Ref(need("InjectionObj"));
    childImages(*imageToMove.get(), {0, 1, 2}, true);
    drawOnTop(imageToMove);
    game::imageOn(w, "pointHand", this);
    anchored(w, "EmptyBtn", image.localPosition().xy(), this);
    game::imageOn(w, "EmptyBtn", this);
  } else if (name == "TopLightOff") {
    imageToMove = eng::Ref(image);
    disableTween<eng::TweenScale>(image);
    drawOnTop(imageToMove);
    game::imageOn(w, "pointHand", this);
  } else if (name == "trayCotton") {
    imageToMove = eng::Ref(image);
    drawOnTop(imageToMove);
    game::imageOff(w, "ToolHint", this);
    game::imageOn(w, "pointHand", this);
  } else if (name == "trayKnife") {
    imageToMove = eng::Ref(image);
    drawOnTop(imageToMove);
    game::imageOff(w, "ToolHint", this);
    game::imageOn(w, "hintKnife", this);
  } else if (name == "trayScissor1") {
    takeScissors("scissor1");
  } else if (name == "trayScissor2") {
    takeScissors("scissor2");
  } else if (name == "trayCamera") {
    imageToMove = eng::Ref(image);
    drawOnTop(imageToMove);
    game::imageOff(w, "ToolHint", this);
    game::imageOn(w, "AppliedHint", this);
  } else if (name == "needle") {
    game::imageOff(w, "ToolHint", this);
    imageToMove = eng::Ref(image);
    drawOnTop(imageToMove);
    game::imageOn(w, "circleHint", this);
  } else if (name == "Tool1clamp") {
    imageToMove = eng::Ref(image);
    drawOnTop(imageToMove);
    game::imageOff(w, "ToolHint2", this);
  } else if (name == "dropperTray") {
    imageToMove = eng::Ref(need("dropper"));
    game::imageOn(w, "dropperbottleOpen", this);
    game::imageOff(image);
    imageOn(imageToMove);
    drawOnTop(imageToMove);
    game::imageOff(w, "ToolHint2", this);
  } else if (name == "bandageMove") {
    imageToMove = eng::Ref(image);
    game::imageOn(w, appliedHint, this);
    image.setSiblingIndex(9);
    game::imageOff(w, "ToolHint", this);
  } else if (name == "legClip") {
    imageToMove = eng::Ref(need(sv.SurgeryNumber == 1 ? "ClipMove1" : "ClipMove2"));
    game::imageOn(w, appliedHint, this);
    game::imageOff(image);
    imageOn(imageToMove);
    if (eng::Object* clip = imageToMove.get()) clip->setSiblingIndex(9);
    game::imageOff(w, "ToolHint", this);
  }
}

void TouchTools::Drag(eng::Object& image) {
  const Vec2 p = eng::pointerPosition(world());
  eng::Object* moving = imageToMove.get();
  if (moving && !image.compareTag(kNotMove)) {
    moving->setPosition(eng::screenToWorld(world(), {p.x, p.y, 10}));
    return;
  }
  if (image.name() == "trayKnife") {
    if (StaticVariables::of(world()).knifeBool) cutStep(image, p);
    lastTouchPosition = p;
  }
}

void TouchTools::cutStep(eng::Object& knife, Vec2 p) {
  eng::World& w = world();
  eng::Object& cut = w.need("cut", this);
  const Vec3 scale = cut.localScale();
  if (p.y < lastTouchPosition.y && scale.y < 1) {
    if (eng::Object* moving = imageToMove.get()) {
      const Vec3 at = moving->localPosition();
      moving->setLocalPosition({at.x, at.y - kKnifeStep, 0});
    }
    cut.setLocalScale({0.33f, scale.y + kCutGrowth, 1});
    game::imageOff(w, "hintKnife", this);
  } else if (scale.y >= 1) {
    knife.setTag(kNotMove);
    startRoutine("MoveBack", imageToMove);
    w.need("trayKnife", this).setActive(false);
    placeSceneHint(w, "ToolHint", cutHintAt, cutHintFrom, cutHintTo, this);
  }
}

eng::Routine TouchTools::MoveBack(eng::Ref gObject) {
  co_await eng::seconds(0.5f);
  eng::Object* o = gObject.get();
  if (o && o->name() == "trayKnife") setTag(world(), "trayScissor2", kUntagged, this);
}

void TouchTools::EndDrag(eng::Object& image) {
  if (image.compareTag(kNotMove)) return;
  eng::World& w = world();
  const std::string_view name = image.name();
  // A tray tool goes back to its place and the hint points at it again.
  auto backToTray = [&] {
    backHome(image);
    game::imageOn(w, "ToolHint", this);
    game::imageOff(w, "AppliedHint", this);
  };

  if (name == "TemperatureBtn" || name == "BpBtn") {
    imageOff(imageToMove);
    game::imageOn(image);
    game::imageOff(w, "EmptyBtn", this);
    game::imageOff(w, "pointHand", this);
  } else if (name == "TopLightOff") {
    if (eng::Object* o = imageToMove.get()) backHome(*o);
    game::imageOff(w, "pointHand", this);
  } else if (name == "InjectionBtn") {
    childImages(w.need("InjectionObj", this), {0, 1, 2}, false);
    game::imageOff(w, "EmptyBtn", this);
    game::imageOff(w, "pointHand", this);
  } else if (name == "CottonBtn") {
    imageOff(imageToMove);
    game::imageOff(w, "EmptyBtn", this);
    game::imageOff(w, "hint", this);
  } else if (name == "HandBtn") {
    imageOff(imageToMove);
    game::imageOff(w, "hint", this);
    game::imageOff(w, "EmptyBtn", this);
  } else if (name == "BowlSpoon") {
    anchored(image, {67, -401});
    game::imageOn(image);
    childImages(image, {0, 1}, false);
  } else if (name == "Tool1clamp") {
    backHome(image);
    game::imageOn(w, "ToolHint2", this);
  } else if (name == "trayCotton") {
    backToTray();
  } else if (name == "trayKnife") {
    backToTray();
  } else if (name == "trayScissor1" || name == "trayScissor2" || name == "legClip") {
    imageOff(imageToMove);  // the tool in hand disappears where it is
    game::imageOn(image);
    game::imageOn(w, "ToolHint", this);
    game::imageOff(w, "AppliedHint", this);
  } else if (name == "trayCamera") {
    backToTray();
  } else if (name == "needle") {
    game::imageOn(w, "ToolHint", this);
    backHome(image);
    game::imageOff(w, "circleHint", this);
  } else if (name == "bandageMove") {
    backToTray();
  } else if (name == "dropperTray") {
    imageOff(imageToMove);
    game::imageOn(image);
    game::imageOff(w, "dropperbottleOpen", this);
    game::imageOn(w, "ToolHint2", this);
  }
}

void TouchTools::dropperPointerDown(eng::Object& /*image*/) {
  StaticVariables& sv = StaticVariables::of(world());
  if (!sv.dropperCollide || dropperCount > 2) return;
  eng::World& w = world();
  if (SoundEffectPlay* sfx = effects()) sfx->audioClipSound(Sfx::Dropper, 0);
  dropperCount += 1;
  sv.dropperCollide = false;  // no new drop until this one has fallen
  eng::Object& drop = w.need("drop", this);
  game::imageOn(drop);
  if (auto* fall = addTween<eng::TweenPosition>(drop)) {
    if (!dropFrom_) dropFrom_ = drop.localPosition();  // a drop added in play: where it is before its first fall
    fall->from = *dropFrom_;
    fall->to = {8, -20, 0};
    // The tween lives on "drop": reach this component through its object, which may be gone by then.
    fall->addOnFinished([self = object().ref()] {
      if (eng::Object* o = self.get())
        if (auto* tools = o->get<TouchTools>()) tools->dropperAnimFinished();
    });
    fall->playForward();
  }
}

void TouchTools::dropperAnimFinished() {
  eng::World& w = world();
  StaticVariables::of(world()).dropperCollide = true;
  eng::Object& drop = w.need("drop", this);
  destroyTween<eng::TweenPosition>(drop);
  game::imageOff(drop);
  if (dropperCount != 3) return;
  game::imageOff(w, "dropper", this);
  game::imageOn(w, "dropperTray", this);
  game::imageOff(w, "dropperbottleOpen", this);
  game::imageOff(w, "BoneTreatmentBg", this);
  if (eng::Object* stage = ThirdScreen.get()) stage->setActive(false);
  w.need("trayItems", this).setActive(false);
  enableTween<eng::TweenPosition>(w, "needle", this);
}

void TouchTools::musicButton(eng::Object& image) { game::musicButton(image, effects(), this); }

}  // namespace game
