#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class Log;
}

namespace sdk {

// One thing a simulated service received (kind "call"), sent to the game (kind "event"), or decided on
// its own without telling the game (kind "note": a refused show, a mediation load that completed, ...).
struct Record {
  double time = 0;
  std::string service;  // "ads", "mediation", "analytics"
  std::string kind;     // "call", "event", "note"
  std::string name;     // e.g. "interstitial.load", "rewarded.earnedReward", "logEvent"
  nlohmann::json args = nlohmann::json::object();  // load calls carry the request's "extras"

  nlohmann::json toJson() const;
};

// Keeps the records in memory and appends them as JSON lines to <dataDir>/services.jsonl; analytics
// events also go to <dataDir>/analytics.jsonl. An empty data dir keeps everything in memory only.
class Recorder {
 public:
  Recorder() = default;
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // A file that cannot be opened is reported on the log (if any) and left out.
  void open(const std::filesystem::path& dataDir, eng::Log* log);

  void add(Record r);
  void analyticsEvent(const nlohmann::json& line);

  const std::vector<Record>& records() const { return records_; }
  void clear() { records_.clear(); }

 private:
  static void writeLine(std::FILE* f, const nlohmann::json& j);
  std::vector<Record> records_;
  std::FILE* services_ = nullptr;
  std::FILE* analytics_ = nullptr;
};

}  // namespace sdk
