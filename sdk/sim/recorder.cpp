#include "sdk/sim/recorder.h"

#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace sdk {

nlohmann::json Record::toJson() const {
  return {{"time", time}, {"service", service}, {"kind", kind}, {"name", name}, {"args", args}};
}

Recorder::~Recorder() {
  if (services_) std::fclose(services_);
  if (analytics_) std::fclose(analytics_);
}

void Recorder::open(const std::filesystem::path& dataDir, eng::Log* log) {
  if (dataDir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  auto openOne = [&](const char* file) -> std::FILE* {
    const std::filesystem::path p = dataDir / file;
    std::FILE* f = std::fopen(p.c_str(), "a");
    if (!f && log) log->error("simulated services: cannot open " + p.string() + " for writing");
    return f;
  };
  if (services_) std::fclose(services_);
  if (analytics_) std::fclose(analytics_);
  services_ = openOne("services.jsonl");
  analytics_ = openOne("analytics.jsonl");
}

void Recorder::writeLine(std::FILE* f, const nlohmann::json& j) {
  if (!f) return;
  const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::fputs(text.c_str(), f);
  std::fputc('\n', f);
  std::fflush(f);
}

void Recorder::add(Record r) {
  writeLine(services_, r.toJson());
  records_.push_back(std::move(r));
}

void Recorder::analyticsEvent(const nlohmann::json& line) { writeLine(analytics_, line); }

}  // namespace sdk
