#pragma once
#include <memory>

#include "sdk/ads/mobile_ads.h"
#include "sdk/sim/sim_device.h"

namespace sdk {

// The simulated primary ad network. Loads complete after their format's latency; shows of full-screen
// formats take the device's full-screen slot. Every call and every delivered event is recorded under
// service "ads" with names "<format>.<call or event>" (e.g. "interstitial.load", "rewarded.earnedReward")
// and args {"ad": id, "unit": unit id, ...}; load calls carry {"extras": {...}} and, when the request sets
// any, {"tags": {"childDirected": bool, "maxAdContentRating": "G"}}.
class SimMobileAds final : public MobileAds {
 public:
  explicit SimMobileAds(std::shared_ptr<SimDevice> device) : dev_(std::move(device)) {}

  // Recorded as a call; initialize's record carries the configuration set before it.
  void setRequestConfiguration(const RequestTags& tags) override;
  void initialize(std::function<void(const InitStatus&)> completion) override;
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
  std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) override;
  void loadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                   AppOpenLoadCallback completion) override;
  void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                RewardedInterstitialLoadCallback completion) override;

  // The value every simulated paid event reports.
  static constexpr std::string_view kPaidCurrency = "USD";
  static constexpr std::int64_t kPaidValueMicros = 1500;

 private:
  std::shared_ptr<SimDevice> dev_;
  RequestTags configuration_;
};

}  // namespace sdk
