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

void SimMediation::show(Slot& s, std::string_view call, Placeholder p) {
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
    return;
  }
  if (dev_->fullscreenUp()) {
    record("note", label + "ShowIgnored", {{"reason", "another full-screen ad is showing"}});
    return;
  }
  s.loaded = false;
  if (b.showError) {
    record("note", label + "ShowFailed", {{"message", *b.showError}});
    return;
  }
  SimDevice::CloseSteps steps;
  if (s.completedEvent && b.watchToEnd) {
    steps.beforeForeground = [this, &s, p] {
      record("event", s.completedEvent, {{"placeholder", name(p)}});
      s.completed->emit(p);
    };
  }
  steps.afterForeground = [this, &s, p] {
    record("event", s.closedEvent, {{"placeholder", name(p)}});
    s.closed->emit(p);
  };
  dev_->openFullscreen("mediation", s.format, std::string(name(p)), owner_, b.autoClose, std::move(steps),
                       SimDevice::closeDelayFor(childDirected_));
}

bool SimMediation::isInterstitialAvailable(Placeholder p) const {
  return available(interstitial_, "isInterstitialAvailable", p);
}
void SimMediation::loadInterstitial(Placeholder p) { load(interstitial_, "loadInterstitial", p); }

void SimMediation::showInterstitial(Placeholder p) { show(interstitial_, "showInterstitial", p); }

bool SimMediation::isRewardedVideoAvailable(Placeholder p) const {
  return available(rewarded_, "isRewardedVideoAvailable", p);
}
void SimMediation::loadRewardedVideo(Placeholder p) { load(rewarded_, "loadRewardedVideo", p); }

void SimMediation::showRewardedVideo(Placeholder p) { show(rewarded_, "showRewardedVideo", p); }

}  // namespace sdk
