#include "sdk/sim/recorder.h"

#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace sdk {

nlohmann::json Record::toJson() const {
  return {{"time", time}, {"service", service}, {"kind", kind}, {"name", name}, {"args", args}};
}

Recorder::Recorder()
    : out_(std::make_unique<nlohmann::detail::serializer<nlohmann::json>>(
          nlohmann::detail::output_adapter<char>(line_), ' ', nlohmann::json::error_handler_t::replace)) {}

Recorder::~Recorder() = default;

void Recorder::open(const std::filesystem::path& dataDir, eng::Log* log) {
  if (dataDir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  services_.open(dataDir / "services.jsonl", log);
  analytics_.open(dataDir / "analytics.jsonl", log);
}

void Recorder::put(const nlohmann::json& value) { out_->dump(value, false, false, 0); }

void Recorder::putText(std::string_view text) {
  text_.get_ref<std::string&>().assign(text);
  put(text_);
}

void Recorder::writeRecord(const Record& r) {
  line_.clear();
  line_ += "{\"args\":";
  put(r.args);
  line_ += ",\"kind\":";
  putText(r.kind);
  line_ += ",\"name\":";
  putText(r.name);
  line_ += ",\"service\":";
  putText(r.service);
  line_ += ",\"time\":";
  put(nlohmann::json(r.time));
  line_ += '}';
  services_.writeLine(line_);
}

void Recorder::add(Record r) {
  if (looking()) return;
  writeRecord(r);
  if (auto it = counts_.find(std::pair<std::string_view, std::string_view>(r.service, r.name)); it != counts_.end())
    ++it->second;
  else
    counts_.emplace(std::pair<std::string, std::string>(r.service, r.name), 1);
  if (r.service == "analytics" && r.kind == "call" && r.name == "logEvent")
    if (const auto it = r.args.find("event"); it != r.args.end() && it->is_string())
      if (const auto& event = it->get_ref<const std::string&>(); events_.find(event) == events_.end())
        events_.insert(event);
  records_.push_back(std::move(r));
  if (records_.size() > kWindow) records_.pop_front();
}

void Recorder::analyticsEvent(const nlohmann::json& j) {
  if (looking()) return;
  line_.clear();
  put(j);
  analytics_.writeLine(line_);
}

std::size_t Recorder::count(std::string_view service, std::string_view name) const {
  const auto it = counts_.find(std::pair<std::string_view, std::string_view>(service, name));
  return it == counts_.end() ? 0 : it->second;
}

void Recorder::clear() {
  records_.clear();
  counts_.clear();
  events_.clear();
}

}  // namespace sdk
