#pragma once
#include <memory>

#include "sdk/mediation/mediation.h"
#include "sdk/sim/sim_device.h"

namespace sdk {

// The simulated mediation service. It holds one interstitial and one rewarded video, whatever placeholder
// they were loaded for; the placeholder of a show comes back with its closed / completed events. Loads
// before initialisation are ignored. Recorded under service "mediation": calls by their method names
// ("init", "loadInterstitial", "isInterstitialAvailable", ...) with args {"placeholder": name}, events
// "initSuccess", "interstitialClosed", "rewardedVideoCompleted", "rewardedVideoClosed", and notes
// "interstitialReady" / "interstitialLoadFailed" (and the rewarded ones) when a load completes. Started
// child-directed, "init" and every load and show call also carry {"childDirected": true}.
class SimMediation final : public Mediation {
 public:
  explicit SimMediation(std::shared_ptr<SimDevice> device);
  ~SimMediation() override;
  SimMediation(const SimMediation&) = delete;
  SimMediation& operator=(const SimMediation&) = delete;

  using Mediation::init;
  void init(bool consent, bool childDirected) override;
  bool isInitialized() const override;

  bool isInterstitialAvailable(Placeholder p) const override;
  void loadInterstitial(Placeholder p) override;
  void showInterstitial(Placeholder p) override;

  bool isRewardedVideoAvailable(Placeholder p) const override;
  void loadRewardedVideo(Placeholder p) override;
  void showRewardedVideo(Placeholder p) override;

 private:
  // One format's ad and how its show ends: the reward of a video watched to the end (none for the
  // interstitial), then the closed event.
  struct Slot {
    AdFormat format;
    const char* label;  // "interstitial" or "rewardedVideo"
    const char* closedEvent;
    Event<Placeholder>* closed;
    const char* completedEvent = nullptr;
    Event<Placeholder>* completed = nullptr;
    bool loading = false;
    bool loaded = false;
  };
  bool available(const Slot& s, std::string_view call, Placeholder p) const;
  void load(Slot& s, std::string_view call, Placeholder p);
  void show(Slot& s, std::string_view call, Placeholder p);
  void record(std::string_view kind, std::string_view name, nlohmann::json args = nlohmann::json::object()) const;

  std::shared_ptr<SimDevice> dev_;
  Scheduler::OwnerId owner_;
  bool initialized_ = false;
  bool initializing_ = false;
  bool childDirected_ = false;
  Slot interstitial_{AdFormat::MediationInterstitial, "interstitial", "interstitialClosed", &interstitialClosed};
  Slot rewarded_{AdFormat::MediationRewarded, "rewardedVideo", "rewardedVideoClosed", &rewardedVideoClosed,
                 "rewardedVideoCompleted", &rewardedVideoCompleted};
};

}  // namespace sdk
