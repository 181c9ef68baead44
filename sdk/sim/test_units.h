#pragma once
#include <string_view>

// The simulated primary network's published test ad units. They behave like any other unit (their
// format's behaviour unless the config overrides the unit).
namespace sdk::test_units {

inline constexpr std::string_view kInterstitial = "sim-test/interstitial";
inline constexpr std::string_view kBanner = "sim-test/banner";
inline constexpr std::string_view kRewarded = "sim-test/rewarded";
inline constexpr std::string_view kAppOpen = "sim-test/app-open";
inline constexpr std::string_view kRewardedInterstitial = "sim-test/rewarded-interstitial";

}  // namespace sdk::test_units
