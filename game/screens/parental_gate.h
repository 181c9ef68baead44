#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class World;
}

namespace game {

// A grown-up's check in front of everything that leaves the game in the children's build (the store
// pages, more apps, the privacy page) and in front of its rewarded ads. It asks a multiplication of two
// numbers from 2 to 9 whose answer has two digits, drawn from the world's seeded random numbers and never
// the same twice running, whose answer is typed on a number pad: a young child cannot answer it by chance
// (one key pressed at random never is the answer). The right answer closes the gate and does what was
// asked; a wrong answer closes it and does nothing; the close button, as big as a key, closes it at any
// time.
//
// The menu's web buttons are bound to this component. In the general build they go straight through to
// MainMenuScript, exactly as before; only the children's build asks.
class ParentalGate : public eng::Component {
  DG_COMPONENT(ParentalGate)
 public:
  // Scene data.
  eng::Ref panel;     // the gate, inactive in the scene data; covers the whole screen
  eng::Ref question;  // text label: "7 x 8 = ?"
  eng::Ref answer;    // text label: the digits typed so far

  static constexpr int kLowest = 2, kHighest = 9;
  static constexpr int kLeastAnswer = 10;        // two digits to type
  static constexpr std::size_t kMaxDigits = 2;  // 9 x 9 = 81

  // Runs `action` at once in the general build; in the children's build asks the gate of the current
  // screen first, and does nothing when the screen has none (one log line says so).
  static void guard(eng::World& world, const std::string& what, std::function<void()> action);

  // The menu's buttons.
  void MoreApps();
  void RateApp();
  void PrivacyClicked();
  // The gate's buttons. Key's object is named "GateKey<digit>".
  void Key(eng::Object& key);
  void Delete();
  void Enter();
  void Close();

  bool isOpen() const;
  // The device's back key while a gate is open closes it, as its close button does, and goes no further
  // (the exit popup does not open over the gate). True when it closed one.
  static bool closeOnBack(eng::World& world);
  int expected() const { return a_ * b_; }
  const std::string& typed() const { return typed_; }

  void start() override;

 private:
  void ask(const std::string& what, std::function<void()> action);
  void shut();
  void showTyped();

  std::function<void()> pending_;
  std::string pendingWhat_;
  std::string typed_;
  int a_ = 0, b_ = 0;
};

}  // namespace game
