#include "sdk/sim/sim_config.h"

#include <cctype>
#include <cmath>
#include <initializer_list>

#include "engine/io/input_file.h"

namespace sdk {

namespace {

constexpr std::array<std::string_view, kAdFormatCount> kFormatNames{
    "interstitial",         "banner", "largeBanner", "rewarded", "appOpen", "rewardedInterstitial",
    "mediationInterstitial", "mediationRewarded"};

using json = nlohmann::json;

// Where we are inside the file, for messages.
struct Where {
  const std::string& source;
  std::string path;

  Where key(std::string_view k) const {
    bool plain = !k.empty() && !std::isdigit(static_cast<unsigned char>(k[0]));
    for (char c : k)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') plain = false;
    if (plain) return {source, path + "." + std::string(k)};
    return {source, path + "[" + eng::excerptJson(json(std::string(k))) + "]"};
  }
  [[noreturn]] void fail(const std::string& problem) const {
    throw ConfigError(source + ": " + path + ": " + problem);
  }
};

std::string shown(const json& v) {
  return std::string(v.type_name()) + " " + eng::excerptJson(v, 40);
}

void expectObject(const json& v, const Where& at, std::initializer_list<std::string_view> keys) {
  if (!v.is_object()) at.fail("expected an object, got " + shown(v));
  for (const auto& [k, value] : v.items()) {
    bool known = false;
    for (std::string_view allowed : keys) known = known || k == allowed;
    if (!known) {
      std::string list;
      for (std::string_view allowed : keys) list += (list.empty() ? "" : ", ") + std::string(allowed);
      at.key(k).fail("unknown key (expected one of " + list + ")");
    }
  }
}

double seconds(const json& v, const Where& at) {
  if (!v.is_number()) at.fail("expected a number >= 0, got " + shown(v));
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < 0) at.fail("expected a number >= 0, got " + shown(v));
  return d;
}

bool boolean(const json& v, const Where& at) {
  if (!v.is_boolean()) at.fail("expected true or false, got " + shown(v));
  return v.get<bool>();
}

std::string text(const json& v, const Where& at) {
  if (!v.is_string()) at.fail("expected a string, got " + shown(v));
  return v.get<std::string>();
}

// Validates a BEHAVIOUR object and applies the keys it holds.
void applyBehaviour(FormatBehaviour& b, const json& v, const Where& at) {
  expectObject(v, at,
               {"latency", "fill", "error", "showError", "showThrows", "loadThrows", "autoClose", "watchToEnd",
                "reward"});
  for (const auto& [k, value] : v.items()) {
    const Where here = at.key(k);
    if (k == "latency") {
      b.latency = seconds(value, here);
    } else if (k == "fill") {
      b.fill = boolean(value, here);
    } else if (k == "error") {
      b.error = text(value, here);
    } else if (k == "showError") {
      if (value.is_null())
        b.showError.reset();
      else if (value.is_string())
        b.showError = value.get<std::string>();
      else
        here.fail("expected a message string or null, got " + shown(value));
    } else if (k == "showThrows") {
      b.showThrows = boolean(value, here);
    } else if (k == "loadThrows") {
      b.loadThrows = boolean(value, here);
    } else if (k == "autoClose") {
      if (value.is_null()) {
        b.autoClose.reset();
      } else {
        if (!value.is_number()) here.fail("expected a number of seconds >= 0 or null, got " + shown(value));
        const double d = seconds(value, here);
        if (d > 0)
          b.autoClose = d;
        else
          b.autoClose.reset();
      }
    } else if (k == "watchToEnd") {
      b.watchToEnd = boolean(value, here);
    } else if (k == "reward") {
      expectObject(value, here, {"type", "amount"});
      if (value.contains("type")) b.reward.type = text(value["type"], here.key("type"));
      if (value.contains("amount")) {
        const Where a = here.key("amount");
        if (!value["amount"].is_number()) a.fail("expected a number, got " + shown(value["amount"]));
        b.reward.amount = value["amount"].get<double>();
      }
    }
  }
}

}  // namespace

std::string_view name(AdFormat f) { return kFormatNames[static_cast<std::size_t>(f)]; }

std::optional<AdFormat> adFormatFromName(std::string_view text) {
  for (std::size_t i = 0; i < kFormatNames.size(); ++i)
    if (kFormatNames[i] == text) return static_cast<AdFormat>(i);
  return std::nullopt;
}

FormatBehaviour SimConfig::behaviour(AdFormat f, std::string_view unitId) const {
  FormatBehaviour b = format(f);
  if (!unitId.empty()) {
    if (auto it = units.find(unitId); it != units.end()) {
      const std::string source = "config";
      applyBehaviour(b, it->second, Where{source, "$"});  // validated when it was stored
    }
  }
  return b;
}

void SimConfig::setUnit(const std::string& unitId, const json& overrides, const std::string& source) {
  FormatBehaviour scratch;
  applyBehaviour(scratch, overrides, Where{source, "$"}.key("units").key(unitId));
  units[unitId] = overrides;
}

SimConfig SimConfig::fromJson(const json& j, const std::string& source) {
  SimConfig c;
  const Where root{source, "$"};
  expectObject(j, root, {"ads", "mediation", "analytics", "formats", "units"});
  for (const auto& [k, v] : j.items()) {
    const Where at = root.key(k);
    if (k == "ads" || k == "mediation") {
      expectObject(v, at, {"initDelay"});
      if (v.contains("initDelay")) {
        const double d = seconds(v["initDelay"], at.key("initDelay"));
        (k == "ads" ? c.adsInitDelay : c.mediationInitDelay) = d;
      }
    } else if (k == "analytics") {
      expectObject(v, at, {"status", "delay"});
      if (v.contains("status")) {
        const Where s = at.key("status");
        const std::string statusName = text(v["status"], s);
        const auto status = dependencyStatusFromName(statusName);
        if (!status) {
          std::string list;
          for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i)
            list += (i ? ", " : "") + std::string(name(static_cast<DependencyStatus>(i)));
          s.fail("unknown status \"" + statusName + "\" (expected one of " + list + ")");
        }
        c.analyticsStatus = *status;
      }
      if (v.contains("delay")) c.analyticsDelay = seconds(v["delay"], at.key("delay"));
    } else if (k == "formats") {
      if (!v.is_object()) at.fail("expected an object, got " + shown(v));
      for (const auto& [fk, fv] : v.items()) {
        const auto f = adFormatFromName(fk);
        if (!f) {
          std::string list;
          for (std::string_view n : kFormatNames) list += (list.empty() ? "" : ", ") + std::string(n);
          at.key(fk).fail("unknown format (expected one of " + list + ")");
        }
        applyBehaviour(c.format(*f), fv, at.key(fk));
      }
    } else if (k == "units") {
      if (!v.is_object()) at.fail("expected an object, got " + shown(v));
      for (const auto& [unit, uv] : v.items()) {
        if (unit.empty()) at.key(unit).fail("an ad unit identifier cannot be empty");
        c.setUnit(unit, uv, source);
      }
    }
  }
  return c;
}

SimConfig SimConfig::fromText(std::string_view text, const std::string& source) {
  json j;
  std::string error;
  if (!eng::parseJson(text, source, j, error)) throw ConfigError(error);
  return fromJson(j, source);
}

SimConfig SimConfig::loadFile(const std::filesystem::path& file) {
  std::string text;
  const eng::InputRead r = eng::readInputFile(file, eng::kMaxSmallFileBytes, text);
  if (!r.ok()) throw ConfigError(file.string() + ": cannot read the file: " + r.why);
  return fromText(text, file.string());
}

}  // namespace sdk
