#pragma once
#include <functional>
#include <optional>
#include <string_view>

// The analytics service. The dependency check completes on the game's main thread, never inside the call.

namespace sdk {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
std::string_view name(DependencyStatus s);
std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name);

class Analytics {
 public:
  virtual ~Analytics() = default;

  virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> completion) = 0;
  virtual void logEvent(std::string_view name) = 0;
  virtual void logEvent(std::string_view name, std::string_view paramName, std::string_view value) = 0;
};

}  // namespace sdk
