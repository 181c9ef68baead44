#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/common/single_instance.h"
#include "game/services/services.h"
#include "game/state/static_variables.h"
#include "game/state/tray_homes.h"

namespace game {

class AdNetManager;
class AdsWrapper;
class AppAnalytics;
class AppOpenAdManager;
class My_AdsController;
class RewardedInterstitalManager;

// Who a build of the game is made for (game/ads/audience.h says what the children's build changes).
enum class Audience { General, Children };

// What the grown-ups' gates of a run were asked and answered (the random-input player reports it).
struct GateCounts {
  long asked = 0, wrong = 0, passed = 0;
};

// Everything of the game that outlives a scene, for one session (one run of the game): made with the
// session's world, gone with it, shared with no other world, so that two games in one process never
// see each other's treatment, ads or services, and a new world starts as the app starts.
//
// Nothing of the game is kept class-wide. A class reaches its part of the session as X::of(world): the
// fields it used to hold class-wide, under the same names (StaticVariables::of(w).knifeBool,
// AppOpenAdManager::of(w)._bShowOpenAppNow, SelectionScipt::of(w).levelNo); class-wide operations take
// the world as their first argument (TarvoAdsManager::ShowBannerAd(w, ...)); the one live instance of a
// long-lived component is X::Instance(world).
struct SessionState final : eng::WorldContext {
  explicit SessionState(eng::World&) { sounds.played.reserve(64); }
  static SessionState& of(eng::World& w) { return w.context<SessionState>(); }

  StaticVariables treatment;  // StaticVariables::of: the treatment under way
  Services services;          // Services::of: handed over by the app before the first scene; none in tests

  struct Build {  // BuildAudience::of: set by the app before the first scene
    Audience current = Audience::General;
  } build;
  struct Pacing {  // child_safe::InterstitialPacing::of: the children's build's last interstitial
    std::optional<double> lastShown;  // real time
  } pacing;

  struct Selection {  // SelectionScipt::of
    int levelNo = 0;  // the level number appended to analytics event names
  } selection;
  struct StoreAddresses {  // AdNetworkID_Android::of: the store pages, as the menu's scene gives them
    std::string MORE_APPS_URL;
    std::string RateApp_URL;
  } storeAddresses;
  struct ExitFlags {  // Exit::of
    bool stopExitPopUp = false;  // the pause popup is open
    bool stopAtLoading = true;   // the back key is locked; locked when the app starts
  } exit;
  struct Gate {  // ParentalGate::of
    std::optional<double> lockedUntil;  // real time: a wrong answer locks every gate of the run until then
    GateCounts counts;
    // How GateGuard::guard asks the current screen's gate (put here by ParentalGate when one wakes): false
    // when the screen has none. The ads sit below the screens, so they reach the gate only this way.
    bool (*ask)(eng::World&, const std::string& what, std::function<void()>& action) = nullptr;
  } gate;
  TrayHomes trayHomes;  // TrayHomes::of: the present screen's tray places, taken from its scene

  struct Sounds {  // SoundEffectPlay::of
    std::vector<int> carriedOver;       // effects handed from a replaced "SoundEffects" to the next one
    std::vector<const char*> played;    // the slot names played (static strings), until taken
  } sounds;

  // The ad stack and the analytics gate: each long-lived component's one live instance, and what the
  // classes kept beside it.
  struct AdNet {  // AdNetManager::of
    SingleInstance<AdNetManager> adManager;
  } adNet;
  struct Facade {  // TarvoAdsManager::of
    bool m_consent = false;                    // the consent of the last InitializeAds
    bool isInitialized = false;                // the mediation service reported its initialisation
    std::function<void()> _delegateCallBack;   // reward callback of the mediation video in progress
    // Expires with the session: the mediation service's handlers, which may outlive it, check it.
    std::shared_ptr<char> alive = std::make_shared<char>();
  } facade;
  struct Wrapper {  // AdsWrapper::of
    SingleInstance<AdsWrapper> instance;
  } wrapper;
  struct Placements {  // My_AdsController::of
    SingleInstance<My_AdsController> _AdsController;  // the controller that started last
  } placements;
  struct AppOpen {  // AppOpenAdManager::of
    SingleInstance<AppOpenAdManager> instance;
    bool _bShowOpenAppNow = false;  // the app-open permission flag (see AppOpenAdManager)
  } appOpen;
  struct RewardedInterstitial {  // RewardedInterstitalManager::of
    SingleInstance<RewardedInterstitalManager> instance;
  } rewardedInterstitial;
  struct Analytics {  // AppAnalytics::of
    SingleInstance<AppAnalytics> Instance;
  } analytics;
};

}  // namespace game
