#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/ads/ad_types.h"
#include "sdk/sim/recorder.h"
#include "sdk/sim/scheduler.h"
#include "sdk/sim/sim_config.h"

namespace eng {
class Log;
}

namespace sdk {

// The full-screen ad that covers the game.
struct FullscreenAd {
  std::string service;  // "ads" or "mediation"
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;   // the ad unit identifier; for the mediation service the placeholder's name
  double shownAt = 0;
  double closeVisibleAt = 0;           // the close control appears then
  std::optional<double> autoCloseAt;   // the ad closes by itself then
  bool closeVisible = false;           // at the services' current time
};

// A banner on screen.
struct VisibleBanner {
  std::string unitId;
  AdFormat format = AdFormat::Banner;
  AdSize size;
  AdPosition position = AdPosition::Top;
};

// What the simulated services share: the clock and queue, the records, the config, and the screen of the
// simulated phone (the one full-screen ad slot, the banners, the app's background state).
class SimDevice {
 public:
  using OwnerId = Scheduler::OwnerId;
  static constexpr double kCloseControlDelay = 1.0;
  // Ads of a child-directed request can be closed the moment they show.
  static double closeDelayFor(bool childDirected) { return childDirected ? 0.0 : kCloseControlDelay; }

  SimDevice(SimConfig cfg, const std::filesystem::path& dataDir, eng::Log* log);

  SimConfig config;
  Scheduler scheduler;
  Recorder recorder;
  std::function<void(bool background)> lifecycle;

  double now() const { return scheduler.now(); }
  void record(std::string_view service, std::string_view kind, std::string_view name,
              nlohmann::json args = nlohmann::json::object());

  // Full-screen slot. What the ad has to deliver when it closes is given as two steps, run at the next pump
  // after the close: `beforeForeground` (the reward), then the app's return to the foreground, then
  // `afterForeground` (the closed event). Both run as `owner`, so they are dropped once the ad is destroyed.
  struct CloseSteps {
    std::function<void()> beforeForeground;
    std::function<void()> afterForeground;
  };
  bool fullscreenUp() const { return slot_.has_value(); }
  // Takes the slot (it must be free) and sends the app to the background at the next pump. Its close
  // control shows closeDelay seconds later.
  void openFullscreen(std::string service, AdFormat format, std::string unitId, OwnerId owner,
                      std::optional<double> autoClose, CloseSteps steps, double closeDelay = kCloseControlDelay);
  // The close control was tapped. False (and nothing happens) when no ad is up or its control is not yet visible.
  bool tapClose();
  std::optional<FullscreenAd> fullscreen() const;
  // The same without a copy (its closeVisible is not kept up to date: see closeVisible()); null when none.
  const FullscreenAd* fullscreenUpNow() const { return slot_ ? &slot_->ad : nullptr; }
  bool closeVisible() const { return slot_ && now() >= slot_->ad.closeVisibleAt; }

  // Banners on screen, by owner; nullopt takes one off.
  void setBanner(OwnerId owner, std::optional<VisibleBanner> banner);
  std::vector<VisibleBanner> visibleBanners() const;
  // The first of them without a copy; null when none is up.
  const VisibleBanner* firstBanner() const { return banners_.empty() ? nullptr : &banners_.begin()->second; }

 private:
  struct Slot {
    FullscreenAd ad;
    OwnerId owner;
    CloseSteps steps;
    Scheduler::EntryId autoCloseEntry = 0;
  };
  void close(std::string_view why);
  void deliverLifecycle(const std::string& service, bool background, const nlohmann::json& args);

  std::optional<Slot> slot_;
  std::map<OwnerId, VisibleBanner> banners_;
};

}  // namespace sdk
