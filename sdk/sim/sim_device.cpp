#include "sdk/sim/sim_device.h"

#include <utility>

namespace sdk {

SimDevice::SimDevice(SimConfig cfg, const std::filesystem::path& dataDir, eng::Log* log)
    : config(std::move(cfg)) {
  recorder.open(dataDir, log);
}

void SimDevice::record(std::string_view service, std::string_view kind, std::string_view name,
                       nlohmann::json args) {
  recorder.add(Record{now(), std::string(service), std::string(kind), std::string(name), std::move(args)});
}

void SimDevice::openFullscreen(std::string service, AdFormat format, std::string unitId, OwnerId owner,
                               std::optional<double> autoClose, CloseSteps steps, double closeDelay) {
  Slot s;
  s.ad.service = std::move(service);
  s.ad.format = format;
  s.ad.unitId = std::move(unitId);
  s.ad.shownAt = now();
  s.ad.closeVisibleAt = now() + closeDelay;
  if (autoClose) s.ad.autoCloseAt = now() + *autoClose;
  s.owner = owner;
  s.steps = std::move(steps);
  const nlohmann::json args{{"format", name(format)}, {"unit", s.ad.unitId}};
  record(s.ad.service, "note", "fullscreen.open", args);
  if (autoClose)
    s.autoCloseEntry = scheduler.schedule(*autoClose, Scheduler::kNoOwner, [this] { close("auto"); });
  scheduler.schedule(0, Scheduler::kNoOwner,
                     [this, service = s.ad.service, args] { deliverLifecycle(service, true, args); });
  slot_ = std::move(s);
}

bool SimDevice::tapClose() {
  if (!slot_) {
    record("ads", "note", "fullscreen.closeRefused", {{"reason", "no full-screen ad is up"}});
    return false;
  }
  if (now() < slot_->ad.closeVisibleAt) {
    record(slot_->ad.service, "note", "fullscreen.closeRefused", {{"reason", "the close control is not visible yet"}});
    return false;
  }
  close("tap");
  return true;
}

void SimDevice::close(std::string_view why) {
  if (!slot_) return;
  Slot s = std::move(*slot_);
  slot_.reset();
  scheduler.cancel(s.autoCloseEntry);
  const nlohmann::json args{{"format", name(s.ad.format)}, {"unit", s.ad.unitId}};
  record(s.ad.service, "note", "fullscreen.close", {{"format", name(s.ad.format)}, {"unit", s.ad.unitId}, {"by", why}});
  if (s.steps.beforeForeground) scheduler.schedule(0, s.owner, std::move(s.steps.beforeForeground));
  scheduler.schedule(0, Scheduler::kNoOwner,
                     [this, service = s.ad.service, args] { deliverLifecycle(service, false, args); });
  if (s.steps.afterForeground) scheduler.schedule(0, s.owner, std::move(s.steps.afterForeground));
}

void SimDevice::deliverLifecycle(const std::string& service, bool background, const nlohmann::json& args) {
  record(service, "event", background ? "app.background" : "app.foreground", args);
  if (lifecycle) lifecycle(background);
}

std::optional<FullscreenAd> SimDevice::fullscreen() const {
  if (!slot_) return std::nullopt;
  FullscreenAd ad = slot_->ad;
  ad.closeVisible = now() >= ad.closeVisibleAt;
  return ad;
}

void SimDevice::setBanner(OwnerId owner, std::optional<VisibleBanner> banner) {
  if (banner)
    banners_[owner] = std::move(*banner);
  else
    banners_.erase(owner);
}

std::vector<VisibleBanner> SimDevice::visibleBanners() const {
  std::vector<VisibleBanner> out;
  for (const auto& [owner, b] : banners_) out.push_back(b);
  return out;
}

}  // namespace sdk
