#include "game/screens/selection_scipt.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/ads/my_ads_controller.h"
#include "game/audio/music.h"
#include "game/audio/sound_effect_play.h"
#include "game/common/scene_helpers.h"
#include "game/common/tween_helpers.h"
#include "game/screens/exit.h"
#include "game/screens/patient_look.h"
#include "game/state/static_variables.h"

namespace game {

namespace {

std::string numbered(const char* word, int n) { return word + std::to_string(n); }

constexpr eng::Vec3 kHomeOut{0, -100, 0};
constexpr eng::Vec3 kSoundOut{0, -200, 0};
constexpr float kPanelMove = 0.2f;

}  // namespace

const eng::ComponentInfo& SelectionScipt::typeInfo() {
  using S = SelectionScipt;
  static const eng::ComponentInfo info =
      eng::Declare<S>("SelectionScipt")
          .field("characterNo", &S::characterNo)
          .field("SurgeryNo", &S::SurgeryNo)
          .field("settingClick", &S::settingClick)
          .field("loading", &S::loading)
          .handler("RightArrowButton", &S::RightArrowButton)
          .handler("LeftArrowButton", &S::LeftArrowButton)
          .handler("LoadLevel", &S::LoadLevel)
          .handler("backButton", &S::backButton)
          .handler("settingBtnClick", &S::settingBtnClick)
          .handler("musicButton", &S::musicButton)
          .handler("SoundButton", &S::SoundButton)
          .method("settigAnimFinish", eng::kCall | eng::kHandler | eng::kMessage, &S::settigAnimFinish)
          .method("eyeCloseAnimation", eng::kCall | eng::kHandler | eng::kMessage, &S::eyeCloseAnimation)
          .method("DiseaseCome", eng::kCall | eng::kHandler | eng::kMessage, &S::DiseaseCome)
          .method("ShowInterstitial", eng::kCall | eng::kHandler | eng::kMessage, &S::ShowInterstitial)
          .routine("EyesAnim", &S::EyesAnim)
          .routine("LoadSceneE", &S::LoadSceneE)
          .needs({"SoundEffects", "BackgroundMusic", "SoundButton", "HomeButton", "SettingButton", "Character1",
                  "Character2", "Character3", "Popup1", "Popup2", "Popup3", "DiseaseText1", "DiseaseText2",
                  "eyesClose1", "eyesClose2", "eyesClose3"})
          .build();
  return info;
}

void SelectionScipt::start() {
  eng::World& w = world();
  MSState.link(w.need("SoundEffects", this).get<SoundEffectPlay>());
  exit.link(w.findComponent<Exit>());
  applyMusicState(w, true, this);
  drawAilment();
  DiseaseCome();
  invokeRepeating("eyeCloseAnimation", 1, 2);
}

void SelectionScipt::buttonSound() {
  if (SoundEffectPlay* fx = MSState.get()) fx->audioClipSound(Sfx::Button, 0);
}

void SelectionScipt::drawAilment() {
  SurgeryNo = world().randomRange(1, 3);
  StaticVariables::of(world()).SurgeryNumber = SurgeryNo;
}

void SelectionScipt::eyeCloseAnimation() { startRoutine("EyesAnim"); }

eng::Routine SelectionScipt::EyesAnim() {
  co_await eng::seconds(0.5f);
  // The eyes that close are the ones that open again, even when the arrows have brought another
  // patient meanwhile: the patient who left would otherwise come back with its eyes shut.
  const std::string eyes = numbered("eyesClose", characterNo);
  imageOn(world(), eyes, this);
  co_await eng::seconds(0.3f);
  imageOff(world(), eyes, this);
}

void SelectionScipt::depart(eng::TweenBase* t, const std::string& key) {
  if (!t) return;
  sceneDelay_.try_emplace(key, t->delay);
  t->delay = 0;
  t->playReverse();
}

void SelectionScipt::arrive(eng::TweenBase* t, const std::string& key) {
  if (!t) return;
  if (auto it = sceneDelay_.find(key); it != sceneDelay_.end()) t->delay = it->second;
  t->playForward();
}

void SelectionScipt::whenFinished(eng::TweenBase& t, void (SelectionScipt::*method)()) {
  t.addOnFinished([alive = std::weak_ptr<char>(alive_), this, method] {
    if (!alive.expired() && !destroyed()) (this->*method)();
  });
}

void SelectionScipt::browse(int step) {
  eng::World& w = world();
  buttonSound();
  const std::string character = numbered("Character", characterNo);
  const std::string popup = numbered("Popup", characterNo);
  depart(w.need(character, this).get<eng::TweenPosition>(), character);
  depart(w.need(popup, this).get<eng::TweenScale>(), popup);
  if (auto* label = w.need(numbered("DiseaseText", StaticVariables::of(world()).SurgeryNumber), this).get<eng::TweenPosition>()) {
    label->playReverse();
    // One registration per label is enough: every later finish of it calls DiseaseCome again.
    if (std::find(watchedLabels_.begin(), watchedLabels_.end(), label) == watchedLabels_.end()) {
      watchedLabels_.push_back(label);
      whenFinished(*label, &SelectionScipt::DiseaseCome);
    }
  }
  drawAilment();
  characterNo += step;
  const std::string next = numbered("Character", characterNo);
  const std::string nextPopup = numbered("Popup", characterNo);
  arrive(w.need(next, this).get<eng::TweenPosition>(), next);
  arrive(w.need(nextPopup, this).get<eng::TweenScale>(), nextPopup);
}

void SelectionScipt::RightArrowButton() {
  if (characterNo > kPatients - 1) return;
  browse(+1);
}

void SelectionScipt::LeftArrowButton() {
  if (characterNo < 2) return;
  browse(-1);
}

void SelectionScipt::DiseaseCome() {
  const int ailment = StaticVariables::of(world()).SurgeryNumber;
  eng::Object& label = world().need(numbered("DiseaseText", ailment), this);
  // The card is drawn in the skin of the patient beside it (it comes in while that patient does).
  if (auto* look = label.get<PatientLook>()) look->show(characterNo, ailment);
  if (auto* tween = label.get<eng::TweenPosition>()) tween->playForward();
}

void SelectionScipt::LoadLevel() {
  if (Exit* e = exit.get()) e->StopIEnum();
  buttonSound();
  StaticVariables::of(world()).CharacterSelect = characterNo;
  startRoutine("LoadSceneE");
}

eng::Routine SelectionScipt::LoadSceneE() {
  if (eng::Object* l = loading.get()) l->setActive(true);
  co_await eng::seconds(kLoadingBeforeAd);
  ShowInterstitial();
  co_await eng::seconds(kLoadingAfterAd);
  of(world()).levelNo = 1;
  world().loadScene("Gameplay1");
}

void SelectionScipt::ShowInterstitial() {
  if (My_AdsController* ads = My_AdsController::Instance(world())) ads->LOADING_2();
}

void SelectionScipt::backButton() {
  eng::World& w = world();
  if (Exit* e = exit.get()) e->StopIEnum();
  buttonSound();
  for (const char* name : {"BackgroundMusic", "AdPartnerTracker", "AdPartnerPanel"})
    if (eng::Object* o = w.find(name)) w.destroy(*o);
  w.loadScene("MainMenu");
}

void SelectionScipt::settingBtnClick() {
  eng::World& w = world();
  buttonSound();
  eng::Object& setting = w.need("SettingButton", this);
  if (auto* b = setting.get<eng::Button>()) b->setInteractable(false);
  eng::Object& home = w.need("HomeButton", this);
  eng::Object& sound = w.need("SoundButton", this);
  // Adds a position tween from where the button stands to `to`; returns it.
  auto slideTo = [](eng::Object& button, eng::Vec3 to, float delay) {
    auto* tw = addTween<eng::TweenPosition>(button);
    if (!tw) return tw;
    tw->from = button.localPosition();
    tw->to = to;
    tw->duration = kPanelMove;
    tw->delay = delay;
    tw->setEnabled(true);
    return tw;
  };
  if (settingClick) {
    settingClick = false;
    slideTo(home, kHomeOut, 0);
    if (auto* tw = slideTo(sound, kSoundOut, 0.4f)) whenFinished(*tw, &SelectionScipt::settigAnimFinish);
  } else {
    settingClick = true;
    const eng::Vec3 folded = setting.localPosition();
    if (auto* tw = slideTo(home, folded, 0.4f)) whenFinished(*tw, &SelectionScipt::settigAnimFinish);
    slideTo(sound, folded, 0.2f);
  }
}

void SelectionScipt::settigAnimFinish() {
  eng::World& w = world();
  if (auto* b = w.need("SettingButton", this).get<eng::Button>()) b->setInteractable(true);
  destroyTween<eng::TweenPosition>(w, "HomeButton", this);
  destroyTween<eng::TweenPosition>(w, "SoundButton", this);
}

void SelectionScipt::musicButton(eng::Object& image) { game::musicButton(image, MSState.get(), this); }

void SelectionScipt::SoundButton() { toggleSound(world()); }

}  // namespace game
