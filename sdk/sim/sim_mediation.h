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
  struct Slot {
    AdFormat format;
    const char* label;  // "interstitial" or "rewardedVideo"
    bool loading = false;
    bool loaded = false;
  };
  bool available(const Slot& s, std::string_view call, Placeholder p) const;
  void load(Slot& s, std::string_view call, Placeholder p);
  // Returns the behaviour when the show may go on, after the checks that can refuse it.
  std::optional<FormatBehaviour> beginShow(Slot& s, std::string_view call, Placeholder p);
  void record(std::string_view kind, std::string_view name, nlohmann::json args = nlohmann::json::object()) const;

  std::shared_ptr<SimDevice> dev_;
  Scheduler::OwnerId owner_;
  bool initialized_ = false;
  bool initializing_ = false;
  bool childDirected_ = false;
  Slot interstitial_{AdFormat::MediationInterstitial, "interstitial"};
  Slot rewarded_{AdFormat::MediationRewarded, "rewardedVideo"};
};

}  // namespace sdk
