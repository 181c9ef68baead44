#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/session_state.h"
#include "game/screens/screen_links.h"

namespace game {

class Exit;
class SoundEffectPlay;

// The store addresses the main menu opens, the session's: MORE_APPS_URL, the developer's page, and
// RateApp_URL, the app's own page. They are per-build values: the menu's scene sets them through
// MainMenuScript's fields of the same names.
struct AdNetworkID_Android {
  static SessionState::StoreAddresses& of(eng::World& w) { return SessionState::of(w).storeAddresses; }
};

// The main menu: the buttons slide in, the character blinks, the banner shows, the music plays or stays
// paused as the player left it. Play sends the buttons and the logo away and, 2.5 s later, runs the
// loading screen (2.5 s, the LOADING_1 interstitial, 1 s) into the patient selection.
class MainMenuScript : public eng::Component {
  DG_COMPONENT(MainMenuScript)
 public:
  // Scene data.
  eng::Ref character;  // its image shows open eyes, its first child's image closed eyes
  eng::Ref loading;    // the loading screen, inactive in the scene data
  // The store pages (copied to the session's AdNetworkID_Android when the menu wakes; left as they are when not
  // given) and the privacy-policy page: http or https addresses.
  std::string MORE_APPS_URL;
  std::string RateApp_URL;
  std::string PrivacyPolicy;

  // While true the play button only sounds: until the scene arms it, and again once it was used.
  bool playClick = true;
  SceneLink<SoundEffectPlay> MSState;  // the player on "SoundEffects"
  SceneLink<Exit> exit;                // the scene's exit popup, which owns the back-key lock

  void awake() override;
  void start() override;

  void TweenAnim();
  void ClickEnable();
  void playButtonClick();
  void LoadLevelSelection();
  void MoreApps();
  void RateApp();
  void PrivacyClicked();
  void eyeCloseAnimation1();
  void eyeCloseAnimation2();
  void ToggleEyes();
  void DestoryTween(eng::Object& obj);

  eng::Routine EyesAnim1();
  eng::Routine EyesAnim2();
  eng::Routine LoadSceneE();

  static constexpr float kTweenAnimDelay = 0.5f;
  static constexpr float kLoadLevelSelectionDelay = 2.5f;
  static constexpr float kLoadingBeforeAd = 2.5f;
  static constexpr float kLoadingAfterAd = 1.0f;

 private:
  void buttonSound();
  void open(const std::string& url, const char* what);
  eng::Routine blink(const char* eyes);
};

}  // namespace game
