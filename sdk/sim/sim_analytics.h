#pragma once
#include <memory>

#include "sdk/analytics/analytics.h"
#include "sdk/sim/sim_device.h"

namespace sdk {

// The simulated analytics service. The dependency check completes with the configured status after the
// configured delay. Every event is recorded as received (service "analytics", call "logEvent", args
// {"event", "param", "value"}), whatever the status, and appended to analytics.jsonl as
// {"event": name} or {"event": name, "param": p, "value": v}.
class SimAnalytics final : public Analytics {
 public:
  explicit SimAnalytics(std::shared_ptr<SimDevice> device);
  ~SimAnalytics() override;

  void checkAndFixDependencies(std::function<void(DependencyStatus)> completion) override;
  void logEvent(std::string_view name) override;
  void logEvent(std::string_view name, std::string_view paramName, std::string_view value) override;

 private:
  void received(nlohmann::json event);

  std::shared_ptr<SimDevice> dev_;
  Scheduler::OwnerId owner_;
};

}  // namespace sdk
