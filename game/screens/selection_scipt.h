#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/session_state.h"
#include "game/screens/screen_links.h"

namespace eng {
class TweenBase;
}

namespace game {

class Exit;
class SoundEffectPlay;

// The patient selection screen: the child browses the three patients with the arrows, each shown with
// an ailment drawn at random (1 the leg, 2 the hand), and play starts the treatment through the loading
// screen (2.75 s, the LOADING_2 interstitial, 1 s). Back returns to the main menu; the settings button
// folds the home and music buttons out and in.
class SelectionScipt : public eng::Component {
  DG_COMPONENT(SelectionScipt)
 public:
  // The session's record: levelNo, the level number appended to analytics event names, 0 until the
  // first treatment starts, then 1.
  static SessionState::Selection& of(eng::World& w) { return SessionState::of(w).selection; }

  SceneLink<SoundEffectPlay> MSState;  // the player on "SoundEffects"
  int characterNo = 1;                 // the patient on display, 1 to 3
  int SurgeryNo = 1;                   // the ailment on display, 1 or 2
  bool settingClick = true;            // true: the settings panel is folded
  SceneLink<Exit> exit;                // the scene's exit popup, which owns the back-key lock
  eng::Ref loading;                    // the loading screen, inactive in the scene data

  void start() override;

  void RightArrowButton();
  void LeftArrowButton();
  void LoadLevel();
  void backButton();
  void settingBtnClick();
  void settigAnimFinish();
  void musicButton(eng::Object& image);
  void SoundButton();
  void eyeCloseAnimation();
  void DiseaseCome();
  void ShowInterstitial();

  eng::Routine EyesAnim();
  eng::Routine LoadSceneE();

  static constexpr int kPatients = 3;
  static constexpr float kLoadingBeforeAd = 2.75f;
  static constexpr float kLoadingAfterAd = 1.0f;

 private:
  void buttonSound();
  void drawAilment();
  // Browsing from the patient on display to the one `step` (+1 or -1) away.
  void browse(int step);
  // A patient's tweens leave at once and arrive after the delay their scene data gives them.
  void depart(eng::TweenBase* t, const std::string& key);
  void arrive(eng::TweenBase* t, const std::string& key);
  // Runs `method` of this screen when `t` finishes, unless the screen has gone by then.
  void whenFinished(eng::TweenBase& t, void (SelectionScipt::*method)());

  std::map<std::string, float, std::less<>> sceneDelay_;
  std::vector<const eng::TweenBase*> watchedLabels_;  // the labels DiseaseCome is registered on
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game
