#pragma once
#include <functional>
#include <string>

#include "game/state/session_state.h"
#include "sdk/ads/ad_types.h"
#include "sdk/mediation/mediation.h"

namespace game {

// The one door through which the game reaches both ad sources. Interstitials and rewarded ads come from
// the primary network (AdNetManager) when it has one loaded and otherwise from the mediation service;
// banners come from the primary network only. Whenever a full-screen ad is handed to the mediation
// service the app-open permission flag is cleared, so that the return from it shows no app-open ad.
// Class-wide only; there are no instances. Its state is the session's (of(world): m_consent,
// isInitialized, _delegateCallBack), and every operation names the world it serves.
class TarvoAdsManager {
 public:
  TarvoAdsManager() = delete;

  static constexpr const char* TAG = "Tarvo Plugin:: TarvoAdsManager:: ";

  static SessionState::Facade& of(eng::World& w) { return SessionState::of(w).facade; }
  static bool IsInitialized(eng::World& w) { return of(w).isInitialized; }
  static void log(eng::World& w, const std::string& msg);

  // Initialises both sources with the same consent; callBack runs when the primary network is ready. The
  // children's build starts the mediation service child-directed.
  static void InitializeAds(eng::World& w, bool consent, std::function<void()> callBack);

  static void ShowBannerAd(eng::World& w, sdk::AdSize adSize, sdk::AdPosition bannerPosition);
  static void HideBannerAd(eng::World& w);
  static void ShowRectBanner(eng::World& w, sdk::AdSize adSize, sdk::AdPosition bannerPosition);
  static void HideLargeBanner(eng::World& w);

  // The mediation service shows under the caller's placeholder; it always loads under Default. True when
  // an interstitial was handed to one of the sources to show.
  static bool ShowInterstitialAd(eng::World& w, sdk::Placeholder _placeholderName);
  static void ShowRewardedAd(eng::World& w, std::function<void()> callback);

 private:
  static void OnMediationInitialized(eng::World& w);
};

}  // namespace game
