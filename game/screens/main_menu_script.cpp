#include "game/screens/main_menu_script.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/io/input_file.h"
#include "engine/io/field_context.h"
#include "engine/platform/platform.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/ads/my_ads_controller.h"
#include "game/analytics/events.h"
#include "game/audio/music.h"
#include "game/audio/sound_effect_play.h"
#include "game/common/scene_helpers.h"
#include "game/common/tween_helpers.h"
#include "game/screens/exit.h"

namespace game {

namespace {

// A scene field holding a web page for the device's browser: anything but an http or https address
// (or, where `gamePage`, a page that comes with the game, like "privacy.html") keeps the build from
// starting.
void webAddressField(eng::ComponentInfo& info, const char* name, std::string MainMenuScript::*member,
                     bool gamePage = false) {
  info.fields[name] = [member, gamePage](eng::Component& c, const nlohmann::json& j, eng::FieldContext& ctx) {
    std::string& out = static_cast<MainMenuScript&>(c).*member;
    const std::size_t before = ctx.errorCount();
    eng::field::set(out, j, ctx);
    if (ctx.errorCount() == before && !(gamePage ? eng::isPageAddress(out) : eng::isWebAddress(out)))
      ctx.error(std::string("expected an http or https address") +
                (gamePage ? " or a page of the game (privacy.html)" : "") + ", found '" + eng::excerpt(out) + "'");
  };
}

eng::ComponentInfo declare() {
  using M = MainMenuScript;
  eng::ComponentInfo info =
      eng::Declare<M>("MainMenuScript")
          .field("character", &M::character)
          .field("loading", &M::loading)
          .field("playClick", &M::playClick)
          .handler("playButtonClick", &M::playButtonClick)
          .handler("MoreApps", &M::MoreApps)
          .handler("RateApp", &M::RateApp)
          .handler("PrivacyClicked", &M::PrivacyClicked)
          .handler("DestoryTween", &M::DestoryTween)
          .method("TweenAnim", eng::kCall | eng::kHandler | eng::kMessage, &M::TweenAnim)
          .method("ClickEnable", eng::kCall | eng::kHandler | eng::kMessage, &M::ClickEnable)
          .method("LoadLevelSelection", eng::kCall | eng::kHandler | eng::kMessage, &M::LoadLevelSelection)
          .method("eyeCloseAnimation1", eng::kCall | eng::kHandler | eng::kMessage, &M::eyeCloseAnimation1)
          .method("eyeCloseAnimation2", eng::kCall | eng::kHandler | eng::kMessage, &M::eyeCloseAnimation2)
          .method("ToggleEyes", eng::kCall | eng::kHandler | eng::kMessage, &M::ToggleEyes)
          .routine("EyesAnim1", &M::EyesAnim1)
          .routine("EyesAnim2", &M::EyesAnim2)
          .routine("LoadSceneE", &M::LoadSceneE)
          .needs({"SoundEffects", "BackgroundMusic", "PlayButton", "MoreApp", "RateApp", "logo", "MoreAppsButton",
                  "RateAppButton", "Bg", "eyesClose1", "eyesClose2"})
          .build();
  webAddressField(info, "MORE_APPS_URL", &M::MORE_APPS_URL);
  webAddressField(info, "RateApp_URL", &M::RateApp_URL);
  webAddressField(info, "PrivacyPolicy", &M::PrivacyPolicy, true);
  return info;
}

// Adds a position tween to the named object (tween defaults: once, linear, no delay, real time) from
// `from` to `to` over `duration` seconds; it plays at once.
void slide(eng::World& w, std::string_view name, eng::Vec3 from, eng::Vec3 to, float duration,
           const eng::Component* asker) {
  if (auto* tw = addTween<eng::TweenPosition>(w.need(name, asker))) {
    tw->from = from;
    tw->to = to;
    tw->duration = duration;
    tw->setEnabled(true);
  }
}

}  // namespace

const eng::ComponentInfo& MainMenuScript::typeInfo() {
  static const eng::ComponentInfo info = declare();
  return info;
}

void MainMenuScript::awake() {
  SessionState::StoreAddresses& addresses = AdNetworkID_Android::of(world());
  if (!MORE_APPS_URL.empty()) addresses.MORE_APPS_URL = MORE_APPS_URL;
  if (!RateApp_URL.empty()) addresses.RateApp_URL = RateApp_URL;
}

void MainMenuScript::start() {
  eng::World& w = world();
  playClick = true;
  MSState.link(w.need("SoundEffects", this).get<SoundEffectPlay>());
  exit.link(w.findComponent<Exit>());
  if (My_AdsController* ads = My_AdsController::Instance(world())) ads->MAIN_MENU_smartBanner();
  invoke("TweenAnim", kTweenAnimDelay);
  applyMusicState(w, false, this);
}

void MainMenuScript::buttonSound() {
  if (SoundEffectPlay* fx = MSState.get()) fx->audioClipSound(Sfx::Button, 0);
}

void MainMenuScript::TweenAnim() {
  eng::World& w = world();
  for (const char* button : {"PlayButton", "MoreApp", "RateApp"}) enableTween<eng::TweenPosition>(w, button, this);
}

void MainMenuScript::ClickEnable() { playClick = false; }

void MainMenuScript::playButtonClick() {
  buttonSound();
  if (playClick) return;
  eng::World& w = world();
  imageOff(w, "PlayButton", this);
  slide(w, "logo", {0, 166, 0}, {0, 550, 0}, 0.5f, this);
  slide(w, "MoreAppsButton", {-392, -260, 0}, {-750, -260, 0}, 0.3f, this);
  slide(w, "RateAppButton", {392, -260, 0}, {750, -260, 0}, 0.3f, this);
  if (auto* bg = w.need("Bg", this).get<eng::TweenPosition>()) {
    bg->easing = eng::Ease::BounceIn;
    bg->setEnabled(true);
  }
  invoke("LoadLevelSelection", kLoadLevelSelectionDelay);
  playClick = true;
}

void MainMenuScript::LoadLevelSelection() {
  if (Exit* e = exit.get()) e->StopIEnum();
  buttonSound();
  startRoutine("LoadSceneE");
  logEvent(world(), events::kMainMenuEvents, events::kButtonClick, events::kPlay);
}

eng::Routine MainMenuScript::LoadSceneE() {
  if (eng::Object* l = loading.get()) l->setActive(true);
  co_await eng::seconds(kLoadingBeforeAd);
  if (My_AdsController* ads = My_AdsController::Instance(world())) ads->LOADING_1();
  co_await eng::seconds(kLoadingAfterAd);
  world().loadScene("LevelSelection");
  logEvent(world(), events::kLevelDesignEvents, events::kButtonClick, events::kCharacterSelect);
}

void MainMenuScript::open(const std::string& url, const char* what) {
  if (!world().platform().openUrl(url))
    log().error(std::string("the ") + what + " address '" + eng::excerpt(url) + "' could not be opened");
}

void MainMenuScript::MoreApps() {
  buttonSound();
  open(AdNetworkID_Android::of(world()).MORE_APPS_URL, "developer's store page");
}

void MainMenuScript::RateApp() {
  buttonSound();
  open(AdNetworkID_Android::of(world()).RateApp_URL, "app's store page");
}

void MainMenuScript::PrivacyClicked() { open(PrivacyPolicy, "privacy-policy"); }

void MainMenuScript::eyeCloseAnimation1() { startRoutine("EyesAnim1"); }
void MainMenuScript::eyeCloseAnimation2() { startRoutine("EyesAnim2"); }

eng::Routine MainMenuScript::blink(const char* eyes) {
  co_await eng::seconds(0.5f);
  imageOn(world(), eyes, this);
  co_await eng::seconds(0.3f);
  imageOff(world(), eyes, this);
}

eng::Routine MainMenuScript::EyesAnim1() { return blink("eyesClose1"); }
eng::Routine MainMenuScript::EyesAnim2() { return blink("eyesClose2"); }

void MainMenuScript::ToggleEyes() {
  eng::Object* c = character.get();
  if (!c) return;
  eng::Object* closed = c->children().empty() ? nullptr : c->children().front().get();
  const bool eyesOpen = imageIsOn(*c);
  setImage(*c, !eyesOpen);
  if (closed) setImage(*closed, eyesOpen);
}

void MainMenuScript::DestoryTween(eng::Object& obj) { destroyTween<eng::TweenPosition>(obj); }

}  // namespace game
