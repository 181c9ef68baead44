#pragma once
// A small world for the ad components: simulated services configured per test, a settings store in a
// fresh folder, and frames stepped by hand with the services pumped before each frame, as the app does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "engine/platform/platform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_net_manager.h"
#include "game/ads/ads_wrapper.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/my_ads_controller.h"
#include "game/ads/rewarded_interstital_manager.h"
#include "game/services/services.h"
#include "game/state/static_variables.h"
#include "sdk/sim/sim_services.h"

namespace ads_test {

namespace fs = std::filesystem;

constexpr double kStep = 0.01;  // fine enough to see the wrapper's 0.05 / 0.11 / 0.2 s waits
constexpr const char* kNetTag = "Tarvo Plugin:: AdNetManager:: ";
constexpr const char* kFacadeTag = "Tarvo Plugin:: TarvoAdsManager:: ";

inline fs::path freshDir() {
  static std::atomic<int> n{0};
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? info->name() : "x";
  for (char& c : name)
    if (c == '/') c = '_';
  fs::path d = fs::temp_directory_path() / ("dg-ads-" + std::to_string(::getpid()) + "-" + name + "-" +
                                            std::to_string(n++));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

class AdsWorld {
 public:
  explicit AdsWorld(std::string_view simConfig = "{}", const std::map<std::string, int>& stored = {})
      : sims(sdk::SimConfig::fromText(simConfig, "test config")),
        dir(freshDir()),
        settings(std::make_unique<eng::SettingsStore>(dir, log)),
        w(log) {
    log.setQuiet(true);
    for (const auto& [k, v] : stored) settings->setInt(k, v);
    w.setPlatform(&platform);
    w.setSettings(settings.get());
    game::Services::of(w).ads = &sims.ads();
    game::Services::of(w).mediation = &sims.mediation();
    sims.setLifecycleCallback([this](bool background) { w.notifyApplicationPause(background); });
  }
  ~AdsWorld() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  AdsWorld(const AdsWorld&) = delete;
  AdsWorld& operator=(const AdsWorld&) = delete;

  // A component on a new object, its fields set before it wakes up (as scene data would set them).
  template <class T>
  T& add(const std::string& name, const std::function<void(T&)>& setUp = {}) {
    eng::Object& o = w.createObject(name);
    o.setActive(false);
    T& c = o.add<T>();
    if (setUp) setUp(c);
    o.setActive(true);
    return c;
  }

  // The usual stack: the primary client with one identifier per format, the wrapper, the placements.
  game::AdNetManager& addNet(const std::function<void(game::AdNetManager&)>& setUp = {}) {
    return add<game::AdNetManager>("AdNet", [&](game::AdNetManager& m) {
      m.interID = {"inter-1"};
      m.bannerID = {"banner-1"};
      m.BigBannerID = {"big-1"};
      m.rewardedID = {"rewarded-1"};
      if (setUp) setUp(m);
    });
  }
  game::AdsWrapper& addWrapper(bool respawn = false) {
    return add<game::AdsWrapper>("AdsWrapper", [&](game::AdsWrapper& a) { a.RespawnPreviousBanner = respawn; });
  }
  game::AppOpenAdManager& addAppOpen(std::vector<std::string> ids = {"open-1"}, bool firstRunOnly = false) {
    return add<game::AppOpenAdManager>("AppOpen", [&](game::AppOpenAdManager& a) {
      a.AppOpenID = ids;
      a.firstRunOnly = firstRunOnly;
    });
  }
  // An object with a text label, for the status lines.
  eng::Object& addLabel(const std::string& name) {
    eng::Object& o = w.createObject(name);
    o.add<eng::Text>();
    return o;
  }

  double now() const { return w.clock().realTime; }
  game::StaticVariables& sv() { return game::StaticVariables::of(w); }

  // One frame: the services deliver what is due, then the world steps.
  void step(double dt = kStep) {
    sims.pump(now());
    stamp();
    w.frame(dt);
    stamp();
  }
  void runFor(double seconds, double dt = kStep) {
    const double until = now() + seconds - 1e-9;
    while (now() < until) step(dt);
  }
  // Steps until cond holds (checked before each frame); false when it did not within `limit` seconds.
  bool runUntil(const std::function<bool()>& cond, double limit = 10) {
    const double until = now() + limit;
    while (!cond()) {
      if (now() > until) return false;
      step();
    }
    return true;
  }
  bool runUntilLogged(std::string_view line, double limit = 10) {
    return runUntil([&] { return log.contains(line); }, limit);
  }

  // When a log line was first written (the real time of the frame or pump that wrote it).
  std::optional<double> when(std::string_view line) {
    stamp();
    for (const auto& [t, text] : timeline_)
      if (text == line) return t;
    return std::nullopt;
  }
  std::optional<double> whenAfter(std::string_view line, double from) {
    stamp();
    for (const auto& [t, text] : timeline_)
      if (text == line && t >= from - 1e-9) return t;
    return std::nullopt;
  }

  std::vector<sdk::Record> records(std::string_view service, std::string_view name) const {
    return sims.recordsNamed(service, name);
  }
  std::size_t count(std::string_view service, std::string_view name) const { return sims.count(service, name); }
  // The ad unit of every record of that name, in order.
  std::vector<std::string> units(std::string_view name) const {
    std::vector<std::string> out;
    for (const sdk::Record& r : sims.recordsNamed("ads", name)) out.push_back(r.args.value("unit", ""));
    return out;
  }
  // The placeholder of every mediation record of that name, in order.
  std::vector<std::string> placeholders(std::string_view name) const {
    std::vector<std::string> out;
    for (const sdk::Record& r : sims.recordsNamed("mediation", name)) out.push_back(r.args.value("placeholder", ""));
    return out;
  }

  sdk::SimServices sims;
  eng::Log log;
  eng::RecordingPlatform platform;
  fs::path dir;
  std::unique_ptr<eng::SettingsStore> settings;
  eng::World w;

 private:
  void stamp() {
    const auto& lines = log.lines();
    for (; seen_ < lines.size(); ++seen_) timeline_.emplace_back(now(), lines[seen_].text);
  }
  std::size_t seen_ = 0;
  std::vector<std::pair<double, std::string>> timeline_;
};

inline std::string netLine(std::string_view line) { return kNetTag + std::string(line); }
inline std::string facadeLine(std::string_view line) { return kFacadeTag + std::string(line); }

}  // namespace ads_test
