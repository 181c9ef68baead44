#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sdk/ads/ad_types.h"
#include "sdk/analytics/analytics.h"

namespace sdk {

// A simulation config that cannot be used. what() names the file and the JSON path, e.g.
// "sims.json: $.formats.interstitial.latency: expected a number >= 0, got string \"fast\"".
class ConfigError : public std::runtime_error {
 public:
  explicit ConfigError(const std::string& what) : std::runtime_error(what) {}
};

// The ad formats the simulations serve. Banner views count as "banner" at 320 x 50 and as "largeBanner" at
// any other size.
enum class AdFormat {
  Interstitial,
  Banner,
  LargeBanner,
  Rewarded,
  AppOpen,
  RewardedInterstitial,
  MediationInterstitial,
  MediationRewarded,
};
inline constexpr std::size_t kAdFormatCount = 8;
std::string_view name(AdFormat f);
std::optional<AdFormat> adFormatFromName(std::string_view name);

// How loads and shows of one format (or one ad unit) behave.
struct FormatBehaviour {
  double latency = 0.5;                    // real seconds from load to loaded / failed
  bool fill = true;                        // false: the load fails with `error`
  std::string error = "No fill.";          // message of a failed load
  std::optional<std::string> showError;    // set: a show fails with this message
  bool showThrows = false;                 // show() throws SdkError
  bool loadThrows = false;                 // load() throws SdkError
  std::optional<double> autoClose = 5.0;   // full-screen ads close by themselves after this; none = never
  bool watchToEnd = true;                  // rewarded formats: the reward is earned
  Reward reward{"reward", 1};
};

// The behaviour of the simulated services. The defaults let every format fill after 0.5 s.
//
// File format (every key optional, unknown keys are errors):
//   { "ads":       { "initDelay": 0.2 },
//     "mediation": { "initDelay": 0.2 },
//     "analytics": { "status": "Available", "delay": 0.1 },
//     "formats":   { "<format>": BEHAVIOUR, ... },   // interstitial, banner, largeBanner, rewarded, appOpen,
//                                                     // rewardedInterstitial, mediationInterstitial,
//                                                     // mediationRewarded
//     "units":     { "<ad unit id>": BEHAVIOUR, ... } }  // primary network units; override their format
//   BEHAVIOUR: { "latency": 0.5, "fill": true, "error": "No fill.", "showError": null | "message",
//                "showThrows": false, "loadThrows": false, "autoClose": 5 | 0 | null, "watchToEnd": true,
//                "reward": { "type": "reward", "amount": 1 } }
struct SimConfig {
  double adsInitDelay = 0.2;
  double mediationInitDelay = 0.2;
  DependencyStatus analyticsStatus = DependencyStatus::Available;
  double analyticsDelay = 0.1;
  std::array<FormatBehaviour, kAdFormatCount> formats{};
  std::map<std::string, nlohmann::json, std::less<>> units;  // validated overrides per ad unit identifier

  FormatBehaviour& format(AdFormat f) { return formats[static_cast<std::size_t>(f)]; }
  const FormatBehaviour& format(AdFormat f) const { return formats[static_cast<std::size_t>(f)]; }
  // The format's behaviour with the unit's overrides on top.
  FormatBehaviour behaviour(AdFormat f, std::string_view unitId = {}) const;

  // Throw ConfigError; `source` names the file in messages.
  static SimConfig fromJson(const nlohmann::json& j, const std::string& source);
  static SimConfig fromText(std::string_view text, const std::string& source);
  static SimConfig loadFile(const std::filesystem::path& file);
  // Sets one unit's overrides (the BEHAVIOUR object above).
  void setUnit(const std::string& unitId, const nlohmann::json& overrides, const std::string& source = "config");
};

}  // namespace sdk
