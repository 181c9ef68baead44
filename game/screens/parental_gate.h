#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/session_state.h"

namespace eng {
class World;
}

namespace game {

// A grown-up's check in front of everything that leaves the game in the children's build (the store
// pages, more apps, the privacy page) and in front of its rewarded ads. Random tapping does not pass it:
//   - two multiplications in a row, each of two numbers from 2 to 9 with a two-digit answer, typed on a
//     number pad (one key pressed at random never is an answer);
//   - each answer is given by holding the OK key down for a second (it fills as it is held); a tap on OK
//     only says to hold it;
//   - a wrong answer closes the gate and locks it for half a minute of real time: opened meanwhile, it
//     says how long to wait and takes no answer.
// An adult passes in a few seconds. The questions come from the world's random numbers, which a game
// played on a device seeds afresh at every start (the browser's random source on the web), and never
// repeat running. Both right answers close the gate and do what was asked; the close button, as big as
// a key, closes it at any time. While it is open no banner shows over it.
//
// The menu's web buttons are bound to this component. In the general build they go straight through to
// MainMenuScript, exactly as before; only the children's build asks. The ads and the menu ask through
// GateGuard::guard (game/gate/gate_guard.h), which reaches the gate of the current screen.
class ParentalGate : public eng::Component {
  DG_COMPONENT(ParentalGate)
 public:
  // Scene data.
  eng::Ref panel;     // the gate, inactive in the scene data; covers the whole screen
  eng::Ref question;  // text label: "7 x 8 = ?"
  eng::Ref answer;    // text label: the digits typed so far
  eng::Ref title;     // text label (optional): which question this is, or what to do
  eng::Ref okKey;     // the OK key, held to answer (optional: without it OK's click answers at once)
  eng::Ref okFill;    // an image over the OK key (optional) whose fill shows how long it has been held

  static constexpr int kLowest = 2, kHighest = 9;
  static constexpr int kLeastAnswer = 10;        // two digits to type
  static constexpr std::size_t kMaxDigits = 2;  // 9 x 9 = 81
  static constexpr int kQuestions = 2;
  static constexpr double kHoldSeconds = 1.0;
  static constexpr double kLockSeconds = 30.0;

  // The menu's buttons.
  void MoreApps();
  void RateApp();
  void PrivacyClicked();
  // The gate's buttons. Key's object is named "GateKey<digit>". Enter is OK's click: with an OK key to
  // hold it only says to hold it.
  void Key(eng::Object& key);
  void Delete();
  void Enter();
  void Close();

  bool isOpen() const;
  bool locked() const;
  // The device's back key while a gate is open closes it, as its close button does, and goes no further
  // (the exit popup does not open over the gate). True when it closed one.
  static bool closeOnBack(eng::World& world);
  int expected() const { return a_ * b_; }
  const std::string& typed() const { return typed_; }
  int questionNumber() const { return step_ + 1; }

  // The session's record: lockedUntil (a wrong answer locks every gate of the run until then, in real
  // time: a new menu is no way round it) and counts, what the gates were asked and answered.
  static SessionState::Gate& of(eng::World& w) { return SessionState::of(w).gate; }
  using Counts = GateCounts;
  static const Counts& counts(eng::World& w) { return of(w).counts; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  // SessionState::Gate::ask: the first gate of the world asks, as GateGuard::guard wants.
  static bool askOnScreen(eng::World& world, const std::string& what, std::function<void()>& action);
  void ask(const std::string& what, std::function<void()> action);
  void nextQuestion();
  void answerNow();
  void shut();
  void showTyped();
  void showLock();
  void setHeld(float part);
  bool okHeld() const;
  double now() const;

  std::function<void()> pending_;
  std::string pendingWhat_;
  std::string typed_;
  int a_ = 0, b_ = 0;
  int step_ = 0;
  std::optional<double> heldSince_;
  bool answeredThisPress_ = false;  // the press that answered does not answer again
  int lockShown_ = -1;              // the seconds the lock message shows
};

}  // namespace game
