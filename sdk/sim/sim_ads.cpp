#include "sdk/sim/sim_ads.h"

#include <utility>

namespace sdk {

namespace {

using json = nlohmann::json;
using EntryId = Scheduler::EntryId;

json extrasJson(const AdRequest& request) {
  json extras = json::object();
  for (const auto& [k, v] : request.extras()) extras[k] = v;
  return extras;
}

json tagsJson(const RequestTags& t) {
  json tags = json::object();
  if (t.childDirected) tags["childDirected"] = *t.childDirected;
  if (t.maxAdContentRating != ContentRating::Unspecified) tags["maxAdContentRating"] = name(t.maxAdContentRating);
  return tags;
}

// The request as recorded: its extras, and its audience tags when it sets any.
json requestJson(const AdRequest& request, json args = json::object()) {
  args["extras"] = extrasJson(request);
  const RequestTags& t = request.tags();
  if (t.any()) args["tags"] = tagsJson(t);
  return args;
}

constexpr const char* kBusy = "Another full-screen ad is showing.";

// What every simulated ad object has: its device (held weakly, so an object that outlives the services
// goes quiet), its id (also the owner of everything it schedules), its format and unit, and whether the
// game destroyed it.
class AdCore {
 public:
  AdCore(const std::shared_ptr<SimDevice>& device, AdFormat format, std::string unit)
      : dev_(device), id_(device->scheduler.newOwner()), format_(format), unit_(std::move(unit)) {}
  ~AdCore() { retire(); }
  AdCore(const AdCore&) = delete;
  AdCore& operator=(const AdCore&) = delete;

  std::shared_ptr<SimDevice> dev() const { return dev_.lock(); }
  Scheduler::OwnerId id() const { return id_; }
  AdFormat format() const { return format_; }
  const std::string& unit() const { return unit_; }
  bool destroyed() const { return destroyed_; }
  // The last load asked for child-directed treatment: the ad closes at once.
  double closeDelay() const { return SimDevice::closeDelayFor(childDirected_); }
  void setChildDirected(bool on) { childDirected_ = on; }

  void record(std::string_view kind, std::string_view what, json extra = json::object()) const {
    if (auto d = dev()) {
      extra["ad"] = id_;
      extra["unit"] = unit_;
      d->record("ads", kind, std::string(name(format_)) + "." + std::string(what), std::move(extra));
    }
  }
  FormatBehaviour behaviour() const {
    auto d = dev();
    return d ? d->config.behaviour(format_, unit_) : FormatBehaviour{};
  }
  EntryId later(double delay, std::function<void()> fn) const {
    auto d = dev();
    return d ? d->scheduler.schedule(delay, id_, std::move(fn)) : 0;
  }
  void cancel(EntryId e) const {
    if (auto d = dev(); d && e) d->scheduler.cancel(e);
  }
  // An event for the game at the next pump: recorded when it is delivered, then emitted.
  void deliver(std::string_view what, json extra, std::function<void()> emit) const {
    later(0, [this, what = std::string(what), extra = std::move(extra), emit = std::move(emit)] {
      record("event", what, extra);
      emit();
    });
  }
  [[noreturn]] void throwFrom(std::string_view call) const {
    const std::string message = "simulated " + std::string(name(format_)) + " " + std::string(call) +
                                " exception (unit " + unit_ + ")";
    record("note", std::string(call) + "Threw", {{"message", message}});
    throw SdkError(message);
  }
  void ignored(std::string_view call, std::string_view reason) const {
    record("note", std::string(call) + "Ignored", {{"reason", reason}});
  }

  // Records the load call and starts the load, replacing one that is running. done(filled, error) runs
  // when it completes. False when nothing was started (a destroyed object).
  bool startLoad(const AdRequest& request, std::function<void(bool, const std::string&)> done) {
    record("call", "load", requestJson(request));
    if (destroyed_) {
      ignored("load", "the ad was destroyed");
      return false;
    }
    const FormatBehaviour b = behaviour();
    if (b.loadThrows) throwFrom("load");
    childDirected_ = request.tags().childDirected.value_or(false);
    cancel(pendingLoad_);
    pendingLoad_ = later(b.latency, [this, fill = b.fill, error = b.error, done = std::move(done)] {
      pendingLoad_ = 0;
      if (fill)
        record("event", "loaded");
      else
        record("event", "failedToLoad", {{"message", error}});
      done(fill, error);
    });
    return true;
  }

  void destroy() {
    record("call", "destroy");
    destroyed_ = true;
    retire();
  }

 private:
  void retire() const {
    if (auto d = dev()) {
      d->scheduler.retire(id_);
      d->setBanner(id_, std::nullopt);
    }
  }

  std::weak_ptr<SimDevice> dev_;
  Scheduler::OwnerId id_;
  AdFormat format_;
  std::string unit_;
  bool destroyed_ = false;
  bool childDirected_ = false;
  EntryId pendingLoad_ = 0;
};

// What a full-screen format calls its show's outcomes: its closed event, the event by which the game hears
// of a show that cannot happen (null: the game hears nothing, the record has a note), and why a show
// finds nothing to show.
struct ShowWords {
  const char* closed;
  const char* refused;
  const char* notReady;
};

// The one core of the full-screen formats (interstitial, rewarded, app open, rewarded interstitial):
// whether the format has an ad to show, its loads (the formats the game creates and loads itself) and its
// show. A show records the call; it is ignored on a destroyed ad, throws when the format is set to, is
// refused when there is nothing to show or another full-screen ad is up, and fails with the format's
// configured error; otherwise it takes the device's full-screen slot, and at the close pays the reward of
// an ad watched to the end (the rewarded formats) and delivers the closed event.
class FullscreenCore : public AdCore {
 public:
  // What the format does at the steps of a show. `opened` delivers the events of the ad coming up, when
  // it takes the slot; `reward` (empty: the format pays none) and `closed` (after the record) emit.
  struct Steps {
    std::function<void()> opened = {};
    std::function<void(const Reward&)> reward = {};
    std::function<void()> closed = {};
    std::function<void(const AdError&)> refused = {};  // emits the `refused` event, when the format has one
  };

  // `ready`: the format's object arrives with its ad (app open, rewarded interstitial).
  FullscreenCore(const std::shared_ptr<SimDevice>& device, AdFormat format, std::string unit, ShowWords words,
                 bool ready = false)
      : AdCore(device, format, std::move(unit)), words_(words), ready_(ready) {}

  template <typename Ad>
  void load(Ad& ad, const AdRequest& request) {
    const bool started = startLoad(request, [this, &ad](bool filled, const std::string& error) {
      ready_ = filled;
      if (filled)
        ad.loaded.emit();
      else
        ad.failedToLoad.emit(AdError{error});
    });
    if (started) ready_ = false;
  }

  bool isLoaded() const {
    const bool result = ready_ && !destroyed();
    record("call", "isLoaded", {{"result", result}});
    return result;
  }

  void show(Steps steps) {
    record("call", "show");
    if (destroyed()) return ignored("show", "the ad was destroyed");
    const FormatBehaviour b = behaviour();
    if (b.showThrows) throwFrom("show");
    auto d = dev();
    if (!d) return;
    if (!ready_) return refuse(steps, words_.notReady, false);
    if (d->fullscreenUp()) return refuse(steps, kBusy, false);
    ready_ = false;
    if (b.showError) return refuse(steps, *b.showError, true);
    steps.opened();
    SimDevice::CloseSteps close;
    if (b.watchToEnd && steps.reward) {
      close.beforeForeground = [this, reward = b.reward, pay = std::move(steps.reward)] {
        record("event", "earnedReward", {{"type", reward.type}, {"amount", reward.amount}});
        pay(reward);
      };
    }
    close.afterForeground = [this, closed = std::move(steps.closed)] {
      record("event", words_.closed);
      closed();
    };
    d->openFullscreen("ads", format(), unit(), id(), b.autoClose, std::move(close), closeDelay());
  }

  void destroy() {
    AdCore::destroy();
    ready_ = false;
  }

 private:
  // A show that cannot happen (`failed`: it failed with the configured error).
  void refuse(const Steps& steps, const std::string& message, bool failed) {
    if (words_.refused)
      deliver(words_.refused, {{"message", message}}, [emit = steps.refused, message] { emit(AdError{message}); });
    else if (failed)
      record("note", "showFailed", {{"message", message}});
    else
      ignored("show", message);
  }

  ShowWords words_;
  bool ready_;
};

// ---------------------------------------------------------------------------------------------------------

class SimInterstitial final : public InterstitialAd {
 public:
  SimInterstitial(const std::shared_ptr<SimDevice>& d, const std::string& unit)
      : InterstitialAd(unit), core_(d, AdFormat::Interstitial, unit, {"closed", nullptr, "no ad is loaded"}) {
    core_.record("call", "create");
  }

  void load(const AdRequest& request) override { core_.load(*this, request); }
  bool isLoaded() const override { return core_.isLoaded(); }
  void show() override {
    core_.show({.opened = [this] { core_.deliver("opening", json::object(), [this] { opening.emit(); }); },
                .closed = [this] { closed.emit(); }});
  }
  void destroy() override { core_.destroy(); }

 private:
  FullscreenCore core_;
};

// ---------------------------------------------------------------------------------------------------------

class SimBanner final : public BannerView {
 public:
  SimBanner(const std::shared_ptr<SimDevice>& d, const std::string& unit, AdSize size, AdPosition position)
      : BannerView(unit, size, position),
        core_(d, size == AdSize::Banner ? AdFormat::Banner : AdFormat::LargeBanner, unit) {
    core_.record("call", "create",
                 {{"size", {{"width", size.width}, {"height", size.height}}}, {"position", name(position)}});
  }

  void load(const AdRequest& request) override {
    const bool started = core_.startLoad(request, [this](bool filled, const std::string& error) {
      loaded_ = filled;
      refresh();
      if (filled)
        loaded.emit();
      else
        failedToLoad.emit(AdError{error});
    });
    if (started) {
      loaded_ = false;
      refresh();
    }
  }

  void show() override {
    core_.record("call", "show");
    if (core_.destroyed()) return core_.ignored("show", "the ad was destroyed");
    if (core_.behaviour().showThrows) core_.throwFrom("show");
    shown_ = true;
    refresh();
  }

  void hide() override {
    core_.record("call", "hide");
    shown_ = false;
    refresh();
  }

  void destroy() override {
    shown_ = false;
    refresh();
    core_.destroy();
  }

 private:
  void refresh() {
    const bool visible = shown_ && loaded_ && !core_.destroyed();
    if (visible == visible_) return;
    visible_ = visible;
    auto d = core_.dev();
    if (!d) return;
    if (visible)
      d->setBanner(core_.id(), VisibleBanner{core_.unit(), core_.format(), size(), position()});
    else
      d->setBanner(core_.id(), std::nullopt);
    core_.record("note", visible ? "visible" : "gone");
  }

  AdCore core_;
  bool loaded_ = false;
  bool shown_ = false;
  bool visible_ = false;
};

// ---------------------------------------------------------------------------------------------------------

class SimRewarded final : public RewardedAd {
 public:
  SimRewarded(const std::shared_ptr<SimDevice>& d, const std::string& unit)
      : RewardedAd(unit), core_(d, AdFormat::Rewarded, unit, {"closed", "failedToShow", "The ad is not ready."}) {
    core_.record("call", "create");
  }

  void load(const AdRequest& request) override { core_.load(*this, request); }
  bool isLoaded() const override { return core_.isLoaded(); }
  void show() override {
    core_.show({.opened = [this] { core_.deliver("opening", json::object(), [this] { opening.emit(); }); },
                .reward = [this](const Reward& r) { earnedReward.emit(r); },
                .closed = [this] { closed.emit(); },
                .refused = [this](const AdError& e) { failedToShow.emit(e); }});
  }
  void destroy() override { core_.destroy(); }

 private:
  FullscreenCore core_;
};

// ---------------------------------------------------------------------------------------------------------

class SimAppOpen final : public AppOpenAd {
 public:
  SimAppOpen(const std::shared_ptr<SimDevice>& d, const std::string& unit)
      : AppOpenAd(unit),
        core_(d, AdFormat::AppOpen, unit, {"dismissed", "failedToPresent", "The ad has already been shown."}, true) {}

  Scheduler::OwnerId id() const { return core_.id(); }
  void setChildDirected(bool on) { core_.setChildDirected(on); }

  void show() override {
    core_.show({.opened =
                    [this] {
                      core_.deliver("presented", json::object(), [this] { presented.emit(); });
                      core_.deliver("impressionRecorded", json::object(), [this] { impressionRecorded.emit(); });
                      const AdValue value{std::string(SimMobileAds::kPaidCurrency), SimMobileAds::kPaidValueMicros};
                      core_.deliver("paid", {{"currencyCode", value.currencyCode}, {"value", value.value}},
                                    [this, value] { paid.emit(value); });
                    },
                .closed = [this] { dismissed.emit(); },
                .refused = [this](const AdError& e) { failedToPresent.emit(e); }});
  }

 private:
  FullscreenCore core_;
};

// ---------------------------------------------------------------------------------------------------------

class SimRewardedInterstitial final : public RewardedInterstitialAd {
 public:
  SimRewardedInterstitial(const std::shared_ptr<SimDevice>& d, const std::string& unit)
      : RewardedInterstitialAd(unit),
        core_(d, AdFormat::RewardedInterstitial, unit, {"dismissed", nullptr, "the ad has already been shown"}, true) {}

  Scheduler::OwnerId id() const { return core_.id(); }
  void setChildDirected(bool on) { core_.setChildDirected(on); }

  void show(std::function<void(const Reward&)> onReward) override {
    core_.show({.opened = [this] { core_.deliver("presented", json::object(), [this] { presented.emit(); }); },
                .reward =
                    [onReward = std::move(onReward)](const Reward& r) {
                      if (onReward) onReward(r);
                    },
                .closed = [this] { dismissed.emit(); }});
  }

 private:
  FullscreenCore core_;
};

// Records a full-screen format's load through the service and hands the game a loaded object or an error.
template <typename Ad, typename SimAd>
void loadThroughService(const std::shared_ptr<SimDevice>& dev, AdFormat format, const std::string& unitId,
                        json args, const AdRequest& request, std::function<void(LoadResult<Ad>)> completion) {
  const std::string prefix = std::string(name(format)) + ".";
  args["unit"] = unitId;
  args = requestJson(request, std::move(args));
  dev->record("ads", "call", prefix + "load", args);
  const FormatBehaviour b = dev->config.behaviour(format, unitId);
  if (b.loadThrows) {
    const std::string message = "simulated " + std::string(name(format)) + " load exception (unit " + unitId + ")";
    dev->record("ads", "note", prefix + "loadThrew", {{"unit", unitId}, {"message", message}});
    throw SdkError(message);
  }
  std::weak_ptr<SimDevice> weak = dev;
  const bool childDirected = request.tags().childDirected.value_or(false);
  dev->scheduler.schedule(b.latency, Scheduler::kNoOwner,
                          [weak, prefix, unitId, childDirected, fill = b.fill, error = b.error,
                           completion = std::move(completion)] {
                            auto d = weak.lock();
                            if (!d) return;
                            LoadResult<Ad> result;
                            if (fill) {
                              auto ad = std::make_unique<SimAd>(d, unitId);
                              ad->setChildDirected(childDirected);
                              d->record("ads", "event", prefix + "loaded", {{"ad", ad->id()}, {"unit", unitId}});
                              result.ad = std::move(ad);
                            } else {
                              d->record("ads", "event", prefix + "failedToLoad", {{"unit", unitId}, {"message", error}});
                              result.error = AdError{error};
                            }
                            if (completion) completion(std::move(result));
                          });
}

}  // namespace

void SimMobileAds::setRequestConfiguration(const RequestTags& tags) {
  configuration_ = tags;
  dev_->record("ads", "call", "setRequestConfiguration", tagsJson(tags));
}

void SimMobileAds::initialize(std::function<void(const InitStatus&)> completion) {
  dev_->record("ads", "call", "initialize", tagsJson(configuration_));
  SimDevice* d = dev_.get();  // the entry lives inside the device
  dev_->scheduler.schedule(dev_->config.adsInitDelay, Scheduler::kNoOwner, [d, completion = std::move(completion)] {
    d->record("ads", "event", "initialize.complete");
    if (completion) completion(InitStatus{true, "simulated network ready"});
  });
}

std::unique_ptr<InterstitialAd> SimMobileAds::createInterstitial(const std::string& unitId) {
  return std::make_unique<SimInterstitial>(dev_, unitId);
}

std::unique_ptr<BannerView> SimMobileAds::createBanner(const std::string& unitId, AdSize size, AdPosition position) {
  return std::make_unique<SimBanner>(dev_, unitId, size, position);
}

std::unique_ptr<RewardedAd> SimMobileAds::createRewarded(const std::string& unitId) {
  return std::make_unique<SimRewarded>(dev_, unitId);
}

void SimMobileAds::loadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                               AppOpenLoadCallback completion) {
  loadThroughService<AppOpenAd, SimAppOpen>(dev_, AdFormat::AppOpen, unitId, {{"orientation", name(orientation)}},
                                            request, std::move(completion));
}

void SimMobileAds::loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                            RewardedInterstitialLoadCallback completion) {
  loadThroughService<RewardedInterstitialAd, SimRewardedInterstitial>(
      dev_, AdFormat::RewardedInterstitial, unitId, json::object(), request, std::move(completion));
}

}  // namespace sdk
