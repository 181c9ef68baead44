#pragma once
#include <optional>
#include <string_view>

#include "sdk/ads/event.h"
#include "sdk/ads/sdk_error.h"

// The ad-mediation service. It keeps one interstitial and one rewarded video; a placeholder names the
// placement a call is made for and comes back with the events of that show. Events are delivered on the
// game's main thread, never inside the call that caused them. Shows may throw SdkError.

namespace sdk {

enum class Placeholder {
  OnSuccess = 4,
  OnFailure = 5,
  OnPause = 6,
  Gameplay = 8,
  MidScene1 = 9,
  Default = 27,
};
std::string_view name(Placeholder p);
std::optional<Placeholder> placeholderFromName(std::string_view name);

class Mediation {
 public:
  virtual ~Mediation() = default;

  Event<> initSuccess;
  Event<Placeholder> interstitialClosed;
  Event<Placeholder> rewardedVideoCompleted;  // watched to the end; arrives before rewardedVideoClosed
  Event<Placeholder> rewardedVideoClosed;

  // childDirected: the app is made for children; the service treats every request of the run so.
  virtual void init(bool consent, bool childDirected) = 0;
  void init(bool consent) { init(consent, false); }
  virtual bool isInitialized() const = 0;

  virtual bool isInterstitialAvailable(Placeholder p) const = 0;
  virtual void loadInterstitial(Placeholder p) = 0;
  virtual void showInterstitial(Placeholder p) = 0;

  virtual bool isRewardedVideoAvailable(Placeholder p) const = 0;
  virtual void loadRewardedVideo(Placeholder p) = 0;
  virtual void showRewardedVideo(Placeholder p) = 0;
};

}  // namespace sdk
