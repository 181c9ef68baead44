// The instruments of the check-up that the child works once they are in place: the injection's plunger,
// pushed up by dragging, and the x-ray tool with its button, scan and done button.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/audio/sound_effect_play.h"
#include "game/common/scene_helpers.h"
#include "game/common/tween_helpers.h"
#include "game/state/static_variables.h"
#include "game/tools/touch_tools.h"

namespace game {

namespace {

using eng::Vec2;
using eng::Vec3;
using SV = StaticVariables;

constexpr float kPlungerTop = 12;  // local y at which the injection is given

void playBackward(eng::TweenBase* t) {
  if (t) t->playReverse();
}

}  // namespace

eng::AudioSource* TouchTools::effectsSource() {
  eng::Object* o = effectsObject_.get();
  MSource = o ? o->get<eng::AudioSource>() : nullptr;
  return MSource;
}

// ---- Injection plunger ------------------------------------------------------------------------------

void TouchTools::injectionFillingDrag(eng::Object& image) {
  StaticVariables& sv = StaticVariables::of(world());
  eng::World& w = world();
  const Vec2 p = eng::pointerPosition(w);

  // The insert sound repeats while the child drags, one playback at a time. A request made this frame or
  // the one before has not started to sound yet (a request without delay plays at the next frame), so it
  // counts as playing: several drag events close together must not stack copies of the sound.
  const std::uint64_t frame = w.clock().frame;
  const bool asked = insertSoundAskedAt_ && frame <= *insertSoundAskedAt_ + 1;
  if (eng::AudioSource* src = effectsSource(); src && !src->isPlaying() && !asked) {
    src->stop();
    if (SoundEffectPlay* sfx = effects()) {
      sfx->audioClipSound(Sfx::InjectionInsert, 0);
      insertSoundAskedAt_ = frame;
    }
  }

  // The first drag event of a press is compared with where the press went down, not with the end of an
  // earlier drag (or the initial (0, 0), which every finger is above): a drag that starts downwards never
  // pushes the plunger.
  Vec2 previous = lastTouchPosition;
  if (const eng::UiSystem* ui = eng::uiOf(w); ui && ui->pointerState().down) {
    const Vec2 press = ui->pointerState().pressPosition;
    if (!plungerPress_ || !(*plungerPress_ == press)) {
      plungerPress_ = press;
      previous = press;
    }
  }

  const Vec3 at = image.localPosition();
  if (sv.InjectionFillingReady && at.y < kPlungerTop && p.y > previous.y) {
    image.setLocalPosition({at.x, at.y + 1, 0});  // one unit per upward event, however far the finger went
    if (at.y + 1 >= kPlungerTop) {
      sv.InjectionFillingReady = false;
      w.need("InjectionObj", this).setActive(false);
      playStars(w, {156, -30}, this);
      eng::Object& lamp = w.need("TopLightOff", this);
      lamp.setTag(kUntagged);  // the lamp is the next tool and starts to pulse
      enableTween<eng::TweenScale>(lamp);
      eng::Object& hand = w.need("pointHand", this);
      hand.setLocalEulerAngles({0, 0, 0});
      destroyTween<eng::TweenRotation>(hand);
      if (auto* t = hand.get<eng::TweenPosition>()) {
        t->from = {261, 333, 0};
        t->to = {210, -40, 0};
        t->setEnabled(true);
      }
      game::imageOff(w, "EmptyBtn", this);
      game::imageOn(w, "Tick4", this);
    }
  }
  lastTouchPosition = p;
}

// ---- X-ray --------------------------------------------------------------------------------------------

void TouchTools::XrayPointerDown(eng::Object& image) {
  StaticVariables& sv = StaticVariables::of(world());
  if (image.compareTag(kNotMove)) return;
  eng::World& w = world();
  image.setTag(kNotMove);  // the button works once
  enableTween<eng::TweenPosition>(w, "XrayTool", this);
  eng::Object& xray = w.need("xray", this);
  if (sv.SurgeryNumber == 1 && xrayLegAt.size() >= 2) anchored(xray, {xrayLegAt[0], xrayLegAt[1]});
  eng::Object& angle1 = w.need("XrayAngle1", this);
  enableTween<eng::TweenPosition>(angle1);
  enableTween<eng::TweenRotation>(angle1);
  enableTween<eng::TweenRotation>(w, "XrayAngle2", this);
  if (eng::Image* img = imageOf(xray))
    img->setSprite(NumberedPath(kXray, sv.SurgeryNumber));
}

void TouchTools::XrayStartButton(eng::Object& image) {
  game::imageOff(image);
  invokeRepeating("XrayAnimation", 0.5f, 0.1f);
  if (SoundEffectPlay* sfx = effects()) sfx->audioClipSound(Sfx::XRay, 0.5f);
  if (auto* laser = world().need("Laser", this).get<eng::TweenPosition>()) laser->playForward();
  invoke("XrayAnimStop", 3);
}

void TouchTools::XrayAnimation() {
  eng::Object& xray = world().need("xray", this);
  setImage(xray, !imageIsOn(xray));
}

void TouchTools::XrayAnimStop() {
  eng::World& w = world();
  cancelInvoke("XrayAnimation");
  game::imageOn(w, "xray", this);  // the result stays on screen, whatever the last blink left
  eng::Object& laser = w.need("Laser", this);
  destroyTween<eng::TweenPosition>(laser);
  game::imageOff(laser);
  game::imageOn(w, "DoneButton", this);
}

void TouchTools::XrayDoneButton() {
  // Once per screen: a later press would unlock the injection again, even while it is on the patient.
  if (xrayDone_) return;
  xrayDone_ = true;
  if (SoundEffectPlay* sfx = effects()) sfx->audioClipSound(Sfx::Button, 0);
  ToolMovingBack();
}

void TouchTools::ToolMovingBack() {
  eng::World& w = world();
  playBackward(w.need("XrayTool", this).get<eng::TweenPosition>());
  eng::Object& angle1 = w.need("XrayAngle1", this);
  playBackward(angle1.get<eng::TweenPosition>());
  playBackward(angle1.get<eng::TweenRotation>());
  playBackward(w.need("XrayAngle2", this).get<eng::TweenRotation>());
  game::imageOn(w, "Tick3", this);
  setTag(w, "InjectionBtn", kUntagged, this);
}

}  // namespace game
