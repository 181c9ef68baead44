#include "game/analytics/app_analytics.h"

#include "engine/core/world.h"
#include "game/services/services.h"

namespace game {

const eng::ComponentInfo& AppAnalytics::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<AppAnalytics>("AppAnalytics").keepsAlive().build();
  return info;
}

void AppAnalytics::awake() {
  if (!of(world()).Instance.claim(*this, SingleInstance<AppAnalytics>::Keep::ByOwner)) return;
  registered_ = true;
  sdk::Analytics* analytics = Services::of(world()).analytics;
  if (!analytics) return;  // no analytics service in this run: events stay dropped
  std::weak_ptr<int> alive = alive_;
  analytics->checkAndFixDependencies([this, alive](sdk::DependencyStatus status) {
    if (!alive.expired()) checked(status);
  });
}

// Kept alive from its first frame on rather than while its scene is still waking up, so the scene's
// other objects all wake before this one leaves the scene's list.
void AppAnalytics::start() {
  if (registered_) world().keepAlive(object());
}

void AppAnalytics::checked(sdk::DependencyStatus status) {
  dependencyStatus = status;
  if (status == sdk::DependencyStatus::Available) {
    analyticsInitialized = true;
    return;
  }
  log().error("Could not resolve all analytics dependencies: " + std::string(sdk::name(status)));
}

void AppAnalytics::LogEvent(const std::string& info) {
  if (!analyticsInitialized) return;
  if (sdk::Analytics* analytics = Services::of(world()).analytics) analytics->logEvent(info);
}

void AppAnalytics::onDestroy() { of(world()).Instance.release(*this); }

void AppAnalytics::describe(Props& out) const {
  out.emplace_back("dependencyStatus", std::string(sdk::name(dependencyStatus)));
  out.emplace_back("analyticsInitialized", eng::describeFlag(analyticsInitialized));
}

}  // namespace game
