#pragma once
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log_file.h"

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

// Keeps the recent records in memory and appends every record as a JSON line to <dataDir>/services.jsonl;
// analytics events also go to <dataDir>/analytics.jsonl (both rotate, see eng::LogFile). An empty data
// dir keeps records in memory only.
//
// Memory stays bounded over any run: the records themselves are kept for the last kWindow only, while
// how many of each service and name there were, and which analytics events were logged, are kept for
// the whole run (what replay and autoplay ask).
class Recorder {
 public:
  static constexpr std::size_t kWindow = 20000;

  Recorder();
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // A file that cannot be opened is reported on the log (if any) and left out.
  void open(const std::filesystem::path& dataDir, eng::Log* log);

  void add(Record r);
  void analyticsEvent(const nlohmann::json& line);

  // The most recent records, oldest first.
  const std::deque<Record>& records() const { return records_; }
  // How many records of this service and name there have been since the start (or the last clear).
  std::size_t count(std::string_view service, std::string_view name) const;
  // Whether the game logged an analytics event of that name.
  bool eventLogged(std::string_view event) const { return events_.find(event) != events_.end(); }
  void clear();

  // While looking (printing or checking what the services hold), calls into them record nothing.
  void setLooking(bool on) { looking_ += on ? 1 : -1; }
  bool looking() const { return looking_ > 0; }

 private:
  // Writes r as one line of services.jsonl (as r.toJson() prints, keys in name order) in the room of the
  // line before, without building a JSON tree of the record.
  void writeRecord(const Record& r);
  void put(const nlohmann::json& value);
  void putText(std::string_view text);

  // By service and name; looked up with views, so that counting a record copies nothing.
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::pair<std::string_view, std::string_view>(a.first, a.second) <
             std::pair<std::string_view, std::string_view>(b.first, b.second);
    }
  };

  std::deque<Record> records_;
  std::map<std::pair<std::string, std::string>, std::size_t, KeyLess> counts_;
  std::string line_;
  nlohmann::json text_ = nlohmann::json::string_t();  // a field's text on its way to the line
  std::unique_ptr<nlohmann::detail::serializer<nlohmann::json>> out_;
  std::set<std::string, std::less<>> events_;
  eng::LogFile services_{"simulated services"};
  eng::LogFile analytics_{"simulated services"};
  int looking_ = 0;
};

}  // namespace sdk
