#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/state/session_state.h"
#include "sdk/analytics/analytics.h"

namespace game {

// The analytics gate: checks once at start-up that the analytics service's dependencies are there, and
// forwards events handed to it only after the check reported them available. Lives across scene loads;
// a later duplicate removes its own object.
class AppAnalytics : public eng::Component {
  DG_COMPONENT(AppAnalytics)
 public:
  // The session's record (its single live instance, Instance) and that instance.
  static SessionState::Analytics& of(eng::World& w) { return SessionState::of(w).analytics; }
  static AppAnalytics* Instance(eng::World& w) { return of(w).Instance.get(); }

  sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
  bool analyticsInitialized = false;

  // Logs the event named `info` once the check has reported the dependencies available; drops it otherwise.
  void LogEvent(const std::string& info);

  void awake() override;
  void start() override;
  void onDestroy() override;
  void describe(Props& out) const override;

 private:
  void checked(sdk::DependencyStatus status);

  bool registered_ = false;
  // Expires with the component, so a check completing after it is gone finds nothing to report to.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
