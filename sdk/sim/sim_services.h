#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "sdk/sim/sim_ads.h"
#include "sdk/sim/sim_analytics.h"
#include "sdk/sim/sim_config.h"
#include "sdk/sim/sim_device.h"
#include "sdk/sim/sim_mediation.h"
#include "sdk/sim/test_units.h"

namespace eng {
class Log;
}

namespace sdk {

// The three outside services as a simulated phone runs them, for the desktop game and the tests.
//
// Time: the app calls pump(realNow) once per frame with the real time in seconds; that is the only place
// events, completions and the app's background / foreground calls are delivered, so they all arrive on the
// main thread and never inside the call that caused them. A call made between pumps counts as made at the
// last pump's time. Deliveries run in order of due time, then of scheduling; one that is scheduled while a
// pump runs waits for the next pump.
//
// Full-screen ads (interstitial, rewarded, app-open, rewarded interstitial, mediation interstitial and
// rewarded video) cover the game: fullscreen() describes the one on screen, so the app can lay its "AdClose"
// overlay over every scene. Its close control shows 1 s after it opened (at once when its request was
// child-directed); closeFullscreen() (the tap on "AdClose") closes it then, and it closes by itself after
// its format's autoClose seconds. Only one is up
// at a time. While it is up the app is in the background. Order of deliveries:
//   show:  opening / presented (app-open: presented, impressionRecorded, paid), then background(true);
//   close: the reward (rewarded ad earnedReward, rewarded interstitial's reward callback, mediation
//          rewardedVideoCompleted) when watched to the end, then background(false) (the app resumes),
//          then closed / dismissed / interstitialClosed / rewardedVideoClosed.
// A show while another full-screen ad is up reports failedToShow (rewarded), failedToPresent (app-open),
// or is ignored with a record (the others).
//
// Records: every call the game makes (kind "call"), every delivery to the game (kind "event"; the app's
// background / foreground calls are "app.background" / "app.foreground" under the service whose ad caused
// them) and what a service decided without telling the game (kind "note": refused shows, mediation loads
// completing, "fullscreen.open" / "fullscreen.close"). Names per service: SimMobileAds, SimMediation,
// SimAnalytics.
//
// Ad objects the game still holds when the services go away simply go quiet.
class SimServices {
 public:
  // dataDir: where services.jsonl and analytics.jsonl are appended (empty = memory only). log: where
  // file problems are reported (may be null).
  explicit SimServices(SimConfig config = {}, const std::filesystem::path& dataDir = {}, eng::Log* log = nullptr);
  ~SimServices();
  SimServices(const SimServices&) = delete;
  SimServices& operator=(const SimServices&) = delete;

  MobileAds& ads() { return ads_; }
  Mediation& mediation() { return mediation_; }
  Analytics& analytics() { return analytics_; }

  void pump(double realNow);
  // Due time of the next delivery (the services' clock), or a negative number when none is pending.
  double nextDue() const { return device_->scheduler.nextDue(); }
  double now() const { return device_->now(); }

  // Called with true when a full-screen ad sends the app to the background, false when it returns.
  void setLifecycleCallback(std::function<void(bool background)> fn) { device_->lifecycle = std::move(fn); }

  std::optional<FullscreenAd> fullscreen() const { return device_->fullscreen(); }
  // The tap on the close control. False, and the ad stays, while the control is not visible yet.
  bool closeFullscreen() { return device_->tapClose(); }
  std::vector<VisibleBanner> visibleBanners() const { return device_->visibleBanners(); }
  // What is on screen without copying it, for every frame: the full-screen ad (null when none), whether its
  // close control shows, the first banner (null when none).
  const FullscreenAd* fullscreenUpNow() const { return device_->fullscreenUpNow(); }
  bool closeVisible() const { return device_->closeVisible(); }
  const VisibleBanner* firstBanner() const { return device_->firstBanner(); }

  // Behaviour can be changed between calls; it applies to the next load or show.
  SimConfig& config() { return device_->config; }

  // The recent records (a window, see Recorder); count() and eventLogged() cover the whole run.
  const std::deque<Record>& records() const { return device_->recorder.records(); }
  bool eventLogged(std::string_view event) const { return device_->recorder.eventLogged(event); }
  // While one of these lives, what the game or a tool asks of the services is not recorded: printing
  // or checking their state changes nothing.
  class Looking {
   public:
    explicit Looking(SimServices& s) : r_(s.device_->recorder) { r_.setLooking(true); }
    ~Looking() { r_.setLooking(false); }
    Looking(const Looking&) = delete;
    Looking& operator=(const Looking&) = delete;

   private:
    Recorder& r_;
  };
  // The records of one service with one name, in order.
  std::vector<Record> recordsNamed(std::string_view service, std::string_view name) const;
  std::size_t count(std::string_view service, std::string_view name) const;
  // The names of all records (service "/" name), in order; handy for asserting on sequences.
  std::vector<std::string> trace(std::string_view kind = {}) const;

 private:
  std::shared_ptr<SimDevice> device_;
  SimMobileAds ads_;
  SimMediation mediation_;
  SimAnalytics analytics_;
};

}  // namespace sdk
