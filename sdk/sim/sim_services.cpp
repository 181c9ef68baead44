#include "sdk/sim/sim_services.h"

#include <utility>

namespace sdk {

SimServices::SimServices(SimConfig config, const std::filesystem::path& dataDir, eng::Log* log)
    : device_(std::make_shared<SimDevice>(std::move(config), dataDir, log)),
      ads_(device_),
      mediation_(device_),
      analytics_(device_) {}

SimServices::~SimServices() = default;

void SimServices::pump(double realNow) { device_->scheduler.pump(realNow); }

std::vector<Record> SimServices::recordsNamed(std::string_view service, std::string_view name) const {
  std::vector<Record> out;
  for (const Record& r : records())
    if (r.service == service && r.name == name) out.push_back(r);
  return out;
}

std::size_t SimServices::count(std::string_view service, std::string_view name) const {
  return device_->recorder.count(service, name);
}

std::vector<std::string> SimServices::trace(std::string_view kind) const {
  std::vector<std::string> out;
  for (const Record& r : records())
    if (kind.empty() || r.kind == kind) out.push_back(r.service + "/" + r.name);
  return out;
}

}  // namespace sdk
