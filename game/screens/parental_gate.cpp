#include "game/screens/parental_gate.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_wrapper.h"
#include "game/gate/gate_guard.h"
#include "game/screens/main_menu_script.h"

namespace game {

namespace {

void setText(const eng::Ref& ref, std::string text) {
  if (eng::Object* o = ref.get())
    if (eng::Text* t = o->get<eng::Text>()) t->setText(std::move(text));
}

// The menu's own handler, run as the menu always ran it.
void onMenu(eng::World& w, void (MainMenuScript::*fn)()) {
  if (MainMenuScript* m = w.findComponent<MainMenuScript>()) (m->*fn)();
}

bool within(const eng::Object* o, const eng::Object* top) {
  for (; o; o = o->parent())
    if (o == top) return true;
  return false;
}

void coverBanners(eng::World& world, bool covered) {
  if (AdsWrapper* w = AdsWrapper::Instance(world)) w->coverForGate(covered);
}

}  // namespace

const eng::ComponentInfo& ParentalGate::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<ParentalGate>("ParentalGate")
                                             .field("panel", &ParentalGate::panel)
                                             .field("question", &ParentalGate::question)
                                             .field("answer", &ParentalGate::answer)
                                             .field("title", &ParentalGate::title)
                                             .field("okKey", &ParentalGate::okKey)
                                             .field("okFill", &ParentalGate::okFill)
                                             .handler("MoreApps", &ParentalGate::MoreApps)
                                             .handler("RateApp", &ParentalGate::RateApp)
                                             .handler("PrivacyClicked", &ParentalGate::PrivacyClicked)
                                             .handler("Key", &ParentalGate::Key)
                                             .handler("Delete", &ParentalGate::Delete)
                                             .handler("Enter", &ParentalGate::Enter)
                                             .handler("Close", &ParentalGate::Close)
                                             .build();
  return info;
}

void ParentalGate::start() {
  if (eng::Object* p = panel.get()) p->setActive(false);
  setHeld(0);
}

void ParentalGate::onDestroy() {
  if (isOpen()) coverBanners(world(), false);
}

void ParentalGate::awake() { of(world()).ask = &ParentalGate::askOnScreen; }

bool ParentalGate::askOnScreen(eng::World& world, const std::string& what, std::function<void()>& action) {
  ParentalGate* gate = world.findComponent<ParentalGate>();
  if (!gate) return false;
  gate->ask(what, std::move(action));
  return true;
}

void ParentalGate::MoreApps() {
  GateGuard::guard(world(), "more apps", [w = &world()] { onMenu(*w, &MainMenuScript::MoreApps); });
}

void ParentalGate::RateApp() {
  GateGuard::guard(world(), "store page", [w = &world()] { onMenu(*w, &MainMenuScript::RateApp); });
}

void ParentalGate::PrivacyClicked() {
  GateGuard::guard(world(), "privacy page", [w = &world()] { onMenu(*w, &MainMenuScript::PrivacyClicked); });
}

bool ParentalGate::closeOnBack(eng::World& world) {
  ParentalGate* gate = world.findComponent<ParentalGate>();
  if (!gate || !gate->isOpen()) return false;
  gate->Close();
  return true;
}

bool ParentalGate::isOpen() const {
  eng::Object* p = panel.get();
  return p && p->activeSelf();
}

double ParentalGate::now() const { return world().clock().realTime; }

bool ParentalGate::locked() const {
  const std::optional<double>& until = of(world()).lockedUntil;
  return until && now() < *until;
}

void ParentalGate::ask(const std::string& what, std::function<void()> action) {
  if (isOpen()) return;  // one question at a time; the open one keeps its action
  pending_ = std::move(action);
  pendingWhat_ = what;
  step_ = 0;
  typed_.clear();
  showTyped();
  if (eng::Object* p = panel.get()) p->setActive(true);
  coverBanners(world(), true);
  ++of(world()).counts.asked;
  if (locked()) {
    lockShown_ = -1;
    showLock();
    log().debug("ParentalGate: asked before opening the " + what + " while locked after a wrong answer");
    return;
  }
  nextQuestion();
  log().debug("ParentalGate: asked before opening the " + what);
}

void ParentalGate::nextQuestion() {
  const int lastA = a_, lastB = b_;
  do {
    a_ = world().randomRange(kLowest, kHighest + 1);
    b_ = world().randomRange(kLowest, kHighest + 1);
  } while ((a_ == lastA && b_ == lastB) || a_ * b_ < kLeastAnswer);
  typed_.clear();
  showTyped();
  setText(question, std::to_string(a_) + " x " + std::to_string(b_) + " = ?");
  setText(title, "Grown-ups only: " + std::to_string(step_ + 1) + " of " + std::to_string(kQuestions));
}

void ParentalGate::showLock() {
  const int left = static_cast<int>(std::ceil(*of(world()).lockedUntil - now()));
  if (left == lockShown_) return;
  lockShown_ = left;
  setText(title, "Not right");
  setText(question, "Try again in " + std::to_string(left) + " s");
}

void ParentalGate::update() {
  if (!isOpen()) return;
  if (locked()) return showLock();
  if (lockShown_ >= 0) {  // the lock ran out while the gate was up: the questions begin
    lockShown_ = -1;
    step_ = 0;
    nextQuestion();
  }
  if (!okKey.get()) return;
  const bool pressed = eng::uiOf(world()) && eng::uiOf(world())->pointerState().down;
  if (!pressed) answeredThisPress_ = false;
  if (!okHeld() || answeredThisPress_) {
    heldSince_.reset();
    setHeld(0);
    return;
  }
  if (!heldSince_) heldSince_ = now();
  const double part = (now() - *heldSince_) / kHoldSeconds;
  setHeld(static_cast<float>(std::min(part, 1.0)));
  if (part < 1) return;
  answeredThisPress_ = true;
  heldSince_.reset();
  setHeld(0);
  answerNow();
}

// The finger went down on the OK key and is on it still.
bool ParentalGate::okHeld() const {
  const eng::UiSystem* ui = eng::uiOf(world());
  const eng::Object* ok = okKey.get();
  if (!ui || !ok) return false;
  const eng::Pointer& p = ui->pointerState();
  return p.down && within(p.pressed.get(), ok) && within(ui->hitTest(p.position), ok);
}

void ParentalGate::setHeld(float part) {
  if (eng::Object* o = okFill.get())
    if (eng::Image* img = o->get<eng::Image>()) {
      if (img->fill() != part) img->setFill(part);
    }
}

void ParentalGate::Key(eng::Object& key) {
  if (!isOpen() || locked() || typed_.size() >= kMaxDigits) return;
  const std::string& n = key.name();
  const char digit = n.empty() ? '\0' : n.back();
  if (digit < '0' || digit > '9' || (typed_.empty() && digit == '0')) return;
  typed_ += digit;
  showTyped();
}

void ParentalGate::Delete() {
  if (!isOpen() || locked() || typed_.empty()) return;
  typed_.pop_back();
  showTyped();
}

void ParentalGate::Enter() {
  if (!isOpen() || locked()) return;
  if (okKey.get()) {
    // A tap is no answer: the key has to be held (the press that just answered is let go here).
    if (!answeredThisPress_) setText(title, "Hold OK down to answer");
    return;
  }
  answerNow();
}

void ParentalGate::answerNow() {
  const bool right = !typed_.empty() && std::stoi(typed_) == expected();
  if (right && ++step_ < kQuestions) {
    log().debug("ParentalGate: right answer; question " + std::to_string(step_ + 1) + " of " +
                std::to_string(kQuestions));
    nextQuestion();
    return;
  }
  std::function<void()> action = std::move(pending_);
  const std::string what = pendingWhat_;
  shut();
  if (!right) {
    ++of(world()).counts.wrong;
    of(world()).lockedUntil = now() + kLockSeconds;
    log().debug("ParentalGate: wrong answer; the " + what + " stays closed and the gate is locked for " +
                std::to_string(static_cast<int>(kLockSeconds)) + " s");
    return;
  }
  ++of(world()).counts.passed;
  log().debug("ParentalGate: right answers; opening the " + what);
  if (action) action();
}

void ParentalGate::Close() {
  if (!isOpen()) return;
  log().debug("ParentalGate: closed; the " + pendingWhat_ + " stays closed");
  shut();
}

void ParentalGate::shut() {
  const bool wasOpen = isOpen();
  pending_ = nullptr;
  typed_.clear();
  step_ = 0;
  heldSince_.reset();
  lockShown_ = -1;
  setHeld(0);
  showTyped();
  if (eng::Object* p = panel.get()) p->setActive(false);
  if (wasOpen) coverBanners(world(), false);
}

void ParentalGate::showTyped() { setText(answer, typed_); }

}  // namespace game
