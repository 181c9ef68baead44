#include "sdk/sim/sim_analytics.h"

#include <utility>

namespace sdk {

SimAnalytics::SimAnalytics(std::shared_ptr<SimDevice> device)
    : dev_(std::move(device)), owner_(dev_->scheduler.newOwner()) {}

SimAnalytics::~SimAnalytics() { dev_->scheduler.retire(owner_); }

void SimAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> completion) {
  dev_->record("analytics", "call", "checkAndFixDependencies");
  const DependencyStatus status = dev_->config.analyticsStatus;
  dev_->scheduler.schedule(dev_->config.analyticsDelay, owner_, [this, status, completion = std::move(completion)] {
    dev_->record("analytics", "event", "dependencyStatus", {{"status", name(status)}});
    if (completion) completion(status);
  });
}

void SimAnalytics::logEvent(std::string_view eventName) { received({{"event", eventName}}); }

void SimAnalytics::logEvent(std::string_view eventName, std::string_view paramName, std::string_view value) {
  received({{"event", eventName}, {"param", paramName}, {"value", value}});
}

void SimAnalytics::received(nlohmann::json event) {
  dev_->recorder.analyticsEvent(event);
  dev_->record("analytics", "call", "logEvent", std::move(event));
}

}  // namespace sdk
