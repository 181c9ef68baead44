#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "sdk/ads/ad_types.h"
#include "sdk/ads/event.h"
#include "sdk/ads/sdk_error.h"

// The mobile ads service of the primary ad network, as the game sees it. Every event and completion is
// delivered on the game's main thread, never inside the call that caused it. Any call may throw SdkError.
// Ad objects are owned by the game; destroying one (destroy() or letting it go) cancels every event it had
// still to deliver. An ad object that outlives its service goes quiet.

namespace sdk {

class AdObject {
 public:
  virtual ~AdObject() = default;
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;
  const std::string& unitId() const { return unitId_; }

 protected:
  explicit AdObject(std::string unitId) : unitId_(std::move(unitId)) {}

 private:
  std::string unitId_;
};

class InterstitialAd : public AdObject {
 public:
  Event<> loaded;
  Event<const AdError&> failedToLoad;
  Event<> opening;
  Event<> closed;

  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Shows the loaded ad; a shown ad is used up.
  virtual void show() = 0;
  // The object stays valid but goes quiet; destroying twice is harmless.
  virtual void destroy() = 0;

 protected:
  using AdObject::AdObject;
};

class BannerView : public AdObject {
 public:
  Event<> loaded;
  Event<const AdError&> failedToLoad;
  Event<> opening;
  Event<> closed;

  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

  virtual void load(const AdRequest& request) = 0;
  // The view is on screen once it is shown and has an ad, in either order.
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;

 protected:
  BannerView(std::string unitId, AdSize size, AdPosition position)
      : AdObject(std::move(unitId)), size_(size), position_(position) {}

 private:
  AdSize size_;
  AdPosition position_;
};

class RewardedAd : public AdObject {
 public:
  Event<> loaded;
  Event<const AdError&> failedToLoad;
  Event<> opening;
  Event<const AdError&> failedToShow;
  Event<const Reward&> earnedReward;  // arrives before closed
  Event<> closed;

  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // A show that cannot happen (nothing loaded, another ad on screen) reports failedToShow.
  virtual void show() = 0;
  virtual void destroy() = 0;

 protected:
  using AdObject::AdObject;
};

// Handed over loaded by MobileAds::loadAppOpen; it can be shown once.
class AppOpenAd : public AdObject {
 public:
  Event<> dismissed;
  Event<const AdError&> failedToPresent;
  Event<> presented;
  Event<> impressionRecorded;
  Event<const AdValue&> paid;

  virtual void show() = 0;

 protected:
  using AdObject::AdObject;
};

// Handed over loaded by MobileAds::loadRewardedInterstitial; it can be shown once.
class RewardedInterstitialAd : public AdObject {
 public:
  Event<> dismissed;
  Event<> presented;

  // onReward runs when the ad was watched to the end, before dismissed.
  virtual void show(std::function<void(const Reward&)> onReward) = 0;

 protected:
  using AdObject::AdObject;
};

// Exactly one of ad and error is set.
template <typename Ad>
struct LoadResult {
  std::unique_ptr<Ad> ad;
  std::optional<AdError> error;
};
using AppOpenLoadCallback = std::function<void(LoadResult<AppOpenAd>)>;
using RewardedInterstitialLoadCallback = std::function<void(LoadResult<RewardedInterstitialAd>)>;

class MobileAds {
 public:
  virtual ~MobileAds() = default;

  // What every request of the app says about its audience, set before initialize: an app made for
  // children marks itself child-directed here, so that the network treats it so from its start on.
  virtual void setRequestConfiguration(const RequestTags& tags) = 0;
  virtual void initialize(std::function<void(const InitStatus&)> completion) = 0;

  virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;

  virtual void loadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                           AppOpenLoadCallback completion) = 0;
  virtual void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                        RewardedInterstitialLoadCallback completion) = 0;
};

}  // namespace sdk
