#include "sdk/sim/sim_mediation.h"

#include <string>
#include <utility>

namespace sdk {

using json = nlohmann::json;

SimMediation::SimMediation(std::shared_ptr<SimDevice> device)
    : dev_(std::move(device)), owner_(dev_->scheduler.newOwner()) {}

SimMediation::~SimMediation() { dev_->scheduler.retire(owner_); }

void SimMediation::record(std::string_view kind, std::string_view what, json args) const {
  if (childDirected_ && kind == "call") args["childDirected"] = true;
  dev_->record("mediation", kind, what, std::move(args));
}

void SimMediation::init(bool consent, bool childDirected) {
  if (!initialized_ && !initializing_) childDirected_ = childDirected;
  json args = {{"consent", consent}};
  if (childDirected) args["childDirected"] = true;
  record("call", "init", std::move(args));
  if (initialized_ || initializing_) {
    record("note", "initIgnored", {{"reason", initialized_ ? "already initialised" : "already initialising"}});
    return;
  }
  initializing_ = true;
  dev_->scheduler.schedule(dev_->config.mediationInitDelay, owner_, [this] {
    initializing_ = false;
    initialized_ = true;
    record("event", "initSuccess");
    initSuccess.emit();
  });
}

bool SimMediation::isInitialized() const {
  record("call", "isInitialized", {{"result", initialized_}});
  return initialized_;
}

bool SimMediation::available(const Slot& s, std::string_view call, Placeholder p) const {
  const bool result = initialized_ && s.loaded;
  record("call", call, {{"placeholder", name(p)}, {"result", result}});
  return result;
}

void SimMediation::load(Slot& s, std::string_view call, Placeholder p) {
  record("call", call, {{"placeholder", name(p)}});
  const std::string label = s.label;
  if (!initialized_) return record("note", label + "LoadIgnored", {{"reason", "not initialised"}});
  if (s.loaded) return record("note", label + "LoadIgnored", {{"reason", "already loaded"}});
  if (s.loading) return record("note", label + "LoadIgnored", {{"reason", "already loading"}});
  const FormatBehaviour b = dev_->config.behaviour(s.format);
  if (b.loadThrows) {
    const std::string message = "simulated mediation " + label + " load exception";
    record("note", label + "LoadThrew", {{"message", message}});
    throw SdkError(message);
  }
  s.loading = true;
  dev_->scheduler.schedule(b.latency, owner_, [this, &s, label, fill = b.fill, error = b.error, p] {
    s.loading = false;
    s.loaded = fill;
    if (fill)
      record("note", label + "Ready", {{"placeholder", name(p)}});
    else
      record("note", label + "LoadFailed", {{"placeholder", name(p)}, {"message", error}});
  });
}

std::optional<FormatBehaviour> SimMediation::beginShow(Slot& s, std::string_view call, Placeholder p) {
  record("call", call, {{"placeholder", name(p)}});
  const std::string label = s.label;
  const FormatBehaviour b = dev_->config.behaviour(s.format);
  if (b.showThrows) {
    const std::string message = "simulated mediation " + label + " show exception";
    record("note", label + "ShowThrew", {{"message", message}});
    throw SdkError(message);
  }
  if (!initialized_ || !s.loaded) {
    record("note", label + "ShowIgnored", {{"reason", initialized_ ? "nothing loaded" : "not initialised"}});
    return std::nullopt;
  }
  if (dev_->fullscreenUp()) {
    record("note", label + "ShowIgnored", {{"reason", "another full-screen ad is showing"}});
    return std::nullopt;
  }
  s.loaded = false;
  if (b.showError) {
    record("note", label + "ShowFailed", {{"message", *b.showError}});
    return std::nullopt;
  }
  return b;
}

bool SimMediation::isInterstitialAvailable(Placeholder p) const {
  return available(interstitial_, "isInterstitialAvailable", p);
}
void SimMediation::loadInterstitial(Placeholder p) { load(interstitial_, "loadInterstitial", p); }

void SimMediation::showInterstitial(Placeholder p) {
  const auto b = beginShow(interstitial_, "showInterstitial", p);
  if (!b) return;
  SimDevice::CloseSteps steps;
  steps.afterForeground = [this, p] {
    record("event", "interstitialClosed", {{"placeholder", name(p)}});
    interstitialClosed.emit(p);
  };
  dev_->openFullscreen("mediation", AdFormat::MediationInterstitial, std::string(name(p)), owner_, b->autoClose,
                       std::move(steps), SimDevice::closeDelayFor(childDirected_));
}

bool SimMediation::isRewardedVideoAvailable(Placeholder p) const {
  return available(rewarded_, "isRewardedVideoAvailable", p);
}
void SimMediation::loadRewardedVideo(Placeholder p) { load(rewarded_, "loadRewardedVideo", p); }

void SimMediation::showRewardedVideo(Placeholder p) {
  const auto b = beginShow(rewarded_, "showRewardedVideo", p);
  if (!b) return;
  SimDevice::CloseSteps steps;
  if (b->watchToEnd) {
    steps.beforeForeground = [this, p] {
      record("event", "rewardedVideoCompleted", {{"placeholder", name(p)}});
      rewardedVideoCompleted.emit(p);
    };
  }
  steps.afterForeground = [this, p] {
    record("event", "rewardedVideoClosed", {{"placeholder", name(p)}});
    rewardedVideoClosed.emit(p);
  };
  dev_->openFullscreen("mediation", AdFormat::MediationRewarded, std::string(name(p)), owner_, b->autoClose,
                       std::move(steps), SimDevice::closeDelayFor(childDirected_));
}

}  // namespace sdk
