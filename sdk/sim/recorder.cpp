#include "sdk/sim/recorder.h"

#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace sdk {

nlohmann::json Record::toJson() const {
  return {{"time", time}, {"service", service}, {"kind", kind}, {"name", name}, {"args", args}};
}

void Recorder::open(const std::filesystem::path& dataDir, eng::Log* log) {
  if (dataDir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  services_.open(dataDir / "services.jsonl", log);
  analytics_.open(dataDir / "analytics.jsonl", log);
}

namespace {
std::string line(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
std::string countKey(std::string_view service, std::string_view name) {
  return std::string(service) + "\n" + std::string(name);
}
}  // namespace

void Recorder::add(Record r) {
  if (looking()) return;
  services_.writeLine(line(r.toJson()));
  ++counts_[countKey(r.service, r.name)];
  if (r.service == "analytics" && r.kind == "call" && r.name == "logEvent")
    if (const auto it = r.args.find("event"); it != r.args.end() && it->is_string())
      events_.insert(it->get<std::string>());
  records_.push_back(std::move(r));
  if (records_.size() > kWindow) records_.pop_front();
}

void Recorder::analyticsEvent(const nlohmann::json& j) {
  if (looking()) return;
  analytics_.writeLine(line(j));
}

std::size_t Recorder::count(std::string_view service, std::string_view name) const {
  const auto it = counts_.find(countKey(service, name));
  return it == counts_.end() ? 0 : it->second;
}

void Recorder::clear() {
  records_.clear();
  counts_.clear();
  events_.clear();
}

}  // namespace sdk
