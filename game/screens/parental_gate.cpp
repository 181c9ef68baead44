#include "game/screens/parental_gate.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/ads/audience.h"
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

}  // namespace

const eng::ComponentInfo& ParentalGate::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<ParentalGate>("ParentalGate")
                                             .field("panel", &ParentalGate::panel)
                                             .field("question", &ParentalGate::question)
                                             .field("answer", &ParentalGate::answer)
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
}

void ParentalGate::guard(eng::World& world, const std::string& what, std::function<void()> action) {
  if (!BuildAudience::children()) {
    if (action) action();
    return;
  }
  if (ParentalGate* gate = world.findComponent<ParentalGate>()) {
    gate->ask(what, std::move(action));
    return;
  }
  world.log().debug("ParentalGate: no gate on this screen; " + what + " not opened");
}

void ParentalGate::MoreApps() {
  guard(world(), "more apps", [w = &world()] { onMenu(*w, &MainMenuScript::MoreApps); });
}

void ParentalGate::RateApp() {
  guard(world(), "store page", [w = &world()] { onMenu(*w, &MainMenuScript::RateApp); });
}

void ParentalGate::PrivacyClicked() {
  guard(world(), "privacy page", [w = &world()] { onMenu(*w, &MainMenuScript::PrivacyClicked); });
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

void ParentalGate::ask(const std::string& what, std::function<void()> action) {
  if (isOpen()) return;  // one question at a time; the open one keeps its action
  const int lastA = a_, lastB = b_;
  do {
    a_ = world().randomRange(kLowest, kHighest + 1);
    b_ = world().randomRange(kLowest, kHighest + 1);
  } while ((a_ == lastA && b_ == lastB) || a_ * b_ < kLeastAnswer);
  pending_ = std::move(action);
  pendingWhat_ = what;
  typed_.clear();
  setText(question, std::to_string(a_) + " x " + std::to_string(b_) + " = ?");
  showTyped();
  if (eng::Object* p = panel.get()) p->setActive(true);
  log().debug("ParentalGate: asked before opening the " + what);
}

void ParentalGate::Key(eng::Object& key) {
  if (!isOpen() || typed_.size() >= kMaxDigits) return;
  const std::string& n = key.name();
  const char digit = n.empty() ? '\0' : n.back();
  if (digit < '0' || digit > '9' || (typed_.empty() && digit == '0')) return;
  typed_ += digit;
  showTyped();
}

void ParentalGate::Delete() {
  if (!isOpen() || typed_.empty()) return;
  typed_.pop_back();
  showTyped();
}

void ParentalGate::Enter() {
  if (!isOpen()) return;
  const bool right = !typed_.empty() && std::stoi(typed_) == expected();
  std::function<void()> action = std::move(pending_);
  const std::string what = pendingWhat_;
  shut();
  if (!right) {
    log().debug("ParentalGate: wrong answer; the " + what + " stays closed");
    return;
  }
  log().debug("ParentalGate: right answer; opening the " + what);
  if (action) action();
}

void ParentalGate::Close() {
  if (!isOpen()) return;
  log().debug("ParentalGate: closed; the " + pendingWhat_ + " stays closed");
  shut();
}

void ParentalGate::shut() {
  pending_ = nullptr;
  typed_.clear();
  showTyped();
  if (eng::Object* p = panel.get()) p->setActive(false);
}

void ParentalGate::showTyped() { setText(answer, typed_); }

}  // namespace game
