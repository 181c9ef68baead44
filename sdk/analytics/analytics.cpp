#include "sdk/analytics/analytics.h"

#include <array>
#include <utility>

namespace sdk {

namespace {
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};
}  // namespace

std::string_view name(DependencyStatus s) {
  for (const auto& [value, text] : kNames)
    if (value == s) return text;
  return "?";
}

std::optional<DependencyStatus> dependencyStatusFromName(std::string_view text) {
  for (const auto& [value, n] : kNames)
    if (n == text) return value;
  return std::nullopt;
}

}  // namespace sdk
