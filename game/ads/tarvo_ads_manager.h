#pragma once
#include <functional>
#include <string>

#include "sdk/ads/ad_types.h"
#include "sdk/mediation/mediation.h"

namespace game {

// The one door through which the game reaches both ad sources. Interstitials and rewarded ads come from
// the primary network (AdNetManager) when it has one loaded and otherwise from the mediation service;
// banners come from the primary network only. Whenever a full-screen ad is handed to the mediation
// service the app-open permission flag is cleared, so that the return from it shows no app-open ad.
// Class-wide only; there are no instances.
class TarvoAdsManager {
 public:
  TarvoAdsManager() = delete;

  static constexpr const char* TAG = "Tarvo Plugin:: TarvoAdsManager:: ";

  static inline bool m_consent = false;      // the consent of the last InitializeAds
  static inline bool isInitialized = false;  // the mediation service reported its initialisation
  static inline std::function<void()> _delegateCallBack;  // reward callback of the mediation video in progress

  static bool IsInitialized() { return isInitialized; }
  static void log(const std::string& msg);
  static void resetClassState();

  // Initialises both sources with the same consent; callBack runs when the primary network is ready. The
  // children's build starts the mediation service child-directed.
  static void InitializeAds(bool consent, std::function<void()> callBack);

  static void ShowBannerAd(sdk::AdSize adSize, sdk::AdPosition bannerPosition);
  static void HideBannerAd();
  static void ShowRectBanner(sdk::AdSize adSize, sdk::AdPosition bannerPosition);
  static void HideLargeBanner();

  // The mediation service shows under the caller's placeholder; it always loads under Default. True when
  // an interstitial was handed to one of the sources to show.
  static bool ShowInterstitialAd(sdk::Placeholder _placeholderName);
  static void ShowRewardedAd(std::function<void()> callback);

 private:
  static void OnMediationInitialized();
};

}  // namespace game
